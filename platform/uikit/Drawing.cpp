#include "uikit/Drawing.h"

#include "foundation/UTF8.h"

#include "uikit/UIColor.h"
#include "uikit/UIImage.h"

#include <algorithm>
#include <cmath>

namespace drawing {

void setColor(cairo_t* context, const UIColor& color) {
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
}

void roundedRectanglePath(cairo_t* context, CGRect r, double radius) {
    r = CGRectStandardize(r);
    radius = std::clamp(radius, 0.0, std::min(r.size.width, r.size.height) / 2);
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    if (radius <= 0) {
        cairo_rectangle(context, x, y, w, h);
        return;
    }
    cairo_new_sub_path(context);
    cairo_arc(context, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(context, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(context, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(context, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(context);
}

void drawImage(cairo_t* context, const UIImage& image, CGRect rect, std::int64_t contentMode) {
    const CGSize size = image.size();
    if (size.width <= 0 || size.height <= 0 || rect.size.width <= 0 || rect.size.height <= 0)
        return;
    double sx = rect.size.width / size.width, sy = rect.size.height / size.height;
    if (contentMode == 1) sx = sy = std::min(sx, sy);       // aspect fit
    else if (contentMode == 2) sx = sy = std::max(sx, sy);  // aspect fill
    const double w = size.width * sx, h = size.height * sy;
    cairo_save(context);
    cairo_rectangle(context, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(context);
    cairo_translate(context, rect.origin.x + (rect.size.width - w) / 2,
                    rect.origin.y + (rect.size.height - h) / 2);
    cairo_scale(context, sx, sy);
    cairo_set_source_surface(context, image.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
    cairo_paint(context);
    cairo_restore(context);
}

cairo_text_extents_t textExtents(cairo_t* context, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(context, platform::validUTF8(text).c_str(), &extents);
    return extents;
}

void showText(cairo_t* context, const std::string& text) {
    cairo_show_text(context, platform::validUTF8(text).c_str());
}

void drawText(cairo_t* context, const std::string& text, CGRect rect, double fontSize,
              const UIColor* color, std::int64_t alignment) {
    if (fontSize <= 0) return;
    cairo_save(context);
    cairo_select_font_face(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, fontSize);
    const cairo_text_extents_t extents = textExtents(context, text);
    double x = rect.origin.x;
    if (alignment == 1) x += (rect.size.width - extents.x_advance) / 2;
    else if (alignment == 2) x += rect.size.width - extents.x_advance;
    const double y = rect.origin.y + rect.size.height / 2 - (extents.y_bearing + extents.height / 2);
    if (color) setColor(context, *color);
    else cairo_set_source_rgb(context, 0, 0, 0);
    cairo_move_to(context, x, y);
    showText(context, text);
    cairo_restore(context);
}

}  // namespace drawing
