#include "uikit/Drawing.h"

#include "foundation/UTF8.h"

#include "uikit/CairoOwners.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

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

namespace {

pixman_format_code_t pixmanFormat(cairo_format_t format) {
    return format == CAIRO_FORMAT_ARGB32 ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
}

struct PixmanImageReleaser {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageReleaser>;

PixmanImage pixmanImageOver(cairo_surface_t* surface) {
    return PixmanImage(pixman_image_create_bits(pixmanFormat(cairo_image_surface_get_format(surface)),
                                                cairo_image_surface_get_width(surface),
                                                cairo_image_surface_get_height(surface),
                                                reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)),
                                                cairo_image_surface_get_stride(surface)));
}

// How one axis is filtered when a picture is brought to a size: a box the size of a source
// pixel convolved with one the size of a pixel drawn weighs every source pixel by how much of
// it that pixel covers; an axis kept at its size takes each pixel as it is.
struct AxisFilter {
    pixman_fixed_t scale;
    pixman_kernel_t reconstruct;
    int subsampleBits;
};

AxisFilter axisFilter(int from, int to) {
    const bool shrinks = to < from;
    return {pixman_double_to_fixed(double(from) / to), shrinks ? PIXMAN_KERNEL_BOX : PIXMAN_KERNEL_IMPULSE,
            shrinks ? 4 : 0};
}

// A copy of a picture at width × height pixels, no larger than it, each pixel the average of
// the area of the picture it covers: pixman's separable box filter, whose kernel is unbounded
// where cairo's own filters average at most 16 pixels a side.
CairoSurface boxFilteredPass(cairo_surface_t* picture, int width, int height) {
    CairoSurface copy(cairo_image_surface_create(cairo_image_surface_get_format(picture), width, height));
    if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(picture);
    cairo_surface_flush(copy.get());
    const PixmanImage source = pixmanImageOver(picture);
    const PixmanImage destination = pixmanImageOver(copy.get());
    const AxisFilter x = axisFilter(cairo_image_surface_get_width(picture), width);
    const AxisFilter y = axisFilter(cairo_image_surface_get_height(picture), height);
    pixman_transform_t shrink;
    pixman_transform_init_scale(&shrink, x.scale, y.scale);
    pixman_image_set_transform(source.get(), &shrink);
    int parameterCount = 0;
    pixman_fixed_t* parameters = pixman_filter_create_separable_convolution(
        &parameterCount, x.scale, y.scale, x.reconstruct, y.reconstruct, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX,
        x.subsampleBits, y.subsampleBits);
    pixman_image_set_filter(source.get(), PIXMAN_FILTER_SEPARABLE_CONVOLUTION, parameters, parameterCount);
    std::free(parameters);
    pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, source.get(), nullptr, destination.get(), 0, 0, 0, 0, 0, 0, width,
                             height);
    cairo_surface_mark_dirty(copy.get());
    return copy;
}

// The box-filtered copy of an ARGB32 or RGB24 picture at width × height pixels, no larger
// than the picture; none for any other format. One axis at a time: pixman weighs the two
// axes' product in 16.16 fixed point, which loses too much once both kernels are wide.
CairoSurface boxFilteredCopy(cairo_surface_t* picture, int width, int height) {
    const cairo_format_t format = cairo_image_surface_get_format(picture);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return nullptr;
    const CairoSurface narrowed = boxFilteredPass(picture, width, cairo_image_surface_get_height(picture));
    if (!narrowed) return nullptr;
    return boxFilteredPass(narrowed.get(), width, height);
}

// How many device pixels a user-space length along x or y covers, at least one.
int devicePixels(cairo_t* context, double dx, double dy) {
    cairo_user_to_device_distance(context, &dx, &dy);
    return std::max(1, static_cast<int>(std::lround(std::hypot(dx, dy))));
}

}  // namespace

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
    // Drawn smaller than it is, the picture is first brought to the size it is drawn at, so
    // that every pixel drawn averages all of the picture under it.
    CairoSurface picture(cairo_surface_reference(image.surface()));
    const int pixelsWide = devicePixels(context, size.width, 0), pixelsHigh = devicePixels(context, 0, size.height);
    if (pixelsWide < size.width || pixelsHigh < size.height)
        if (CairoSurface shrunk = boxFilteredCopy(picture.get(), std::min(pixelsWide, int(size.width)),
                                                  std::min(pixelsHigh, int(size.height)))) {
            cairo_scale(context, size.width / cairo_image_surface_get_width(shrunk.get()),
                        size.height / cairo_image_surface_get_height(shrunk.get()));
            picture = std::move(shrunk);
        }
    cairo_set_source_surface(context, picture.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
    // Edges stay as they are rather than fading into transparency.
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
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
