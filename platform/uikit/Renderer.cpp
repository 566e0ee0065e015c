#include "uikit/Renderer.h"

#include "uikit/Drawing.h"
#include "uikit/ScreenGeometry.h"
#include "uikit/UIColor.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A soft shadow: the layer's outline offset and spread in translucent rings.
void drawShadow(cairo_t* cr, const UIView& view) {
    const CALayer& layer = view.layer();
    if (layer.shadowOpacity <= 0) return;
    const CGRect b = view.bounds();
    const UIColor* color = layer.shadowColor.get();
    const double r = color ? color->red : 0, g = color ? color->green : 0, bl = color ? color->blue : 0;
    const int rings = std::max(1, static_cast<int>(std::ceil(layer.shadowRadius)));
    for (int i = rings; i >= 1; --i) {
        const double spread = layer.shadowRadius * i / rings;
        drawing::roundedRectanglePath(
            cr,
            {{b.origin.x + layer.shadowOffset.width - spread, b.origin.y + layer.shadowOffset.height - spread},
             {b.size.width + 2 * spread, b.size.height + 2 * spread}},
            layer.cornerRadius + spread);
        cairo_set_source_rgba(cr, r, g, bl, layer.shadowOpacity / (rings + 1));
        cairo_fill(cr);
    }
}

}  // namespace

void drawView(cairo_t* cr, const UIView& view) {
    const CALayer& layer = view.layer();
    if (layer.hidden || view.alpha() <= 0) return;
    const CGRect b = view.bounds();
    const CGAffineTransform t = view.transform();
    cairo_save(cr);
    cairo_translate(cr, view.center().x, view.center().y);
    cairo_matrix_t matrix{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_transform(cr, &matrix);
    cairo_translate(cr, -b.size.width / 2 - b.origin.x, -b.size.height / 2 - b.origin.y);

    const bool translucent = view.alpha() < 1;
    if (translucent) cairo_push_group(cr);
    drawShadow(cr, view);
    if (const auto& background = view.backgroundColor(); background && background->alpha > 0) {
        drawing::roundedRectanglePath(cr, b, layer.cornerRadius);
        drawing::setColor(cr, *background);
        cairo_fill(cr);
    }
    if (layer.masksToBounds) {
        drawing::roundedRectanglePath(cr, b, layer.cornerRadius);
        cairo_clip(cr);
    }
    view.drawContent(cr);
    std::vector<const UIView*> children;
    for (const auto& child : view.subviews()) children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(), [](const UIView* a, const UIView* c) {
        return a->layer().zPosition < c->layer().zPosition;
    });
    for (const UIView* child : children) drawView(cr, *child);
    if (translucent) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, view.alpha());
    }
    cairo_restore(cr);
}

bool writeScreenshot(const std::vector<Ref<UIWindow>>& windows, CGSize panel,
                     std::int64_t viewOrientation, double scale, const std::filesystem::path& file) {
    const CGSize size = interfaceSize(viewOrientation, panel);
    const int width = static_cast<int>(std::lround(size.width * scale));
    const int height = static_cast<int>(std::lround(size.height * scale));
    const CGAffineTransform panelToView = CGAffineTransformInvert(interfaceToPanel(viewOrientation, panel));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    for (const auto& window : windows) {
        const CGAffineTransform t = CGAffineTransformConcat(
            interfaceToPanel(window->interfaceOrientation(), panel), panelToView);
        cairo_save(cr);
        cairo_matrix_t matrix{t.a, t.b, t.c, t.d, t.tx, t.ty};
        cairo_transform(cr, &matrix);
        drawView(cr, *window);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace platform
