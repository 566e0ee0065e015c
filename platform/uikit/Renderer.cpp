/*
 * Rendering walks each window's view tree depth first: drawWindows sets up each window's
 * orientation transform, drawView places a view by its centre, transform and bounds and handles
 * alpha and shadow, and drawBody fills the background, clips, draws the view's content and
 * recurses into the subviews by zPosition. Every step saves and restores the cairo state, so a
 * view's transform and clip never reach its siblings.
 */
#include "uikit/Renderer.h"

#include "uikit/CairoOwners.h"
#include "uikit/Drawing.h"
#include "uikit/ScreenGeometry.h"
#include "uikit/UIColor.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The view's own drawing in its bounds coordinates: background, clipping, content, subviews.
void drawBody(cairo_t* cr, const UIView& view) {
    const CALayer& layer = view.layer();
    const CGRect b = view.bounds();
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
    // A stable sort keeps subviews of equal zPosition in subview order, so the later ones are
    // still drawn on top.
    std::stable_sort(children.begin(), children.end(), [](const UIView* a, const UIView* c) {
        return a->layer().zPosition < c->layer().zPosition;
    });
    for (const UIView* child : children) drawView(cr, *child);
}

// A layer's shadow follows what it draws: the body's alpha, offset, spread over the shadow
// radius by averaging shifted copies.
void drawShadow(cairo_t* cr, const CALayer& layer, cairo_pattern_t* body) {
    const UIColor* color = layer.shadowColor.get();
    const double red = color ? color->red : 0, green = color ? color->green : 0,
                 blue = color ? color->blue : 0;
    // Five offsets per axis give 25 copies: with shadowRadius 3 and shadowOpacity 0.5, copies step
    // by 1.5 points from −3 to +3 around shadowOffset, each at opacity 0.02. The colour's own
    // alpha is not used.
    constexpr int kSteps = 2;  // samples from −kSteps to kSteps along each axis
    const double step = layer.shadowRadius / kSteps;
    const double weight = layer.shadowOpacity / ((2 * kSteps + 1) * (2 * kSteps + 1));
    for (int i = -kSteps; i <= kSteps; ++i) {
        for (int j = -kSteps; j <= kSteps; ++j) {
            cairo_save(cr);
            cairo_translate(cr, layer.shadowOffset.width + i * step, layer.shadowOffset.height + j * step);
            cairo_set_source_rgba(cr, red, green, blue, weight);
            cairo_mask(cr, body);
            cairo_restore(cr);
        }
    }
}

}  // namespace

void drawView(cairo_t* cr, const UIView& view) {
    const CALayer& layer = view.layer();
    // A hidden or fully transparent view skips its subviews as well.
    if (layer.hidden || view.alpha() <= 0) return;
    const CGRect b = view.bounds();
    const CGAffineTransform t = view.transform();
    cairo_save(cr);
    // Centre, then transform, then minus the bounds' centre: the transform turns about the view's
    // centre, and bounds {10, 0, 100, 50} with centre (200, 300) puts bounds point (60, 25) at
    // (200, 300).
    cairo_translate(cr, view.center().x, view.center().y);
    cairo_matrix_t matrix{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_transform(cr, &matrix);
    cairo_translate(cr, -b.size.width / 2 - b.origin.x, -b.size.height / 2 - b.origin.y);

    const bool translucent = view.alpha() < 1;
    // Painting the whole subtree into a group and applying alpha once keeps overlapping subviews
    // from showing through each other.
    if (translucent) cairo_push_group(cr);
    // The body is drawn once into a pattern that serves both as the shadow's mask and as the body
    // painted over the shadow afterwards.
    if (layer.shadowOpacity > 0) {
        cairo_push_group(cr);
        drawBody(cr, view);
        const drawing::CairoPattern body(cairo_pop_group(cr));
        drawShadow(cr, layer, body.get());
        cairo_set_source(cr, body.get());
        cairo_paint(cr);
    } else {
        drawBody(cr, view);
    }
    if (translucent) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, view.alpha());
    }
    cairo_restore(cr);
}

void drawWindows(cairo_t* cr, const std::vector<Ref<UIWindow>>& windows, CGSize panel,
                 UIInterfaceOrientation viewOrientation) {
    const CGAffineTransform panelToView = CGAffineTransformInvert(interfaceToPanel(viewOrientation, panel));
    for (const auto& window : windows) {
        // A window standing in the view's own orientation gets the identity; windows are drawn in
        // vector order, later ones on top.
        const CGAffineTransform t = CGAffineTransformConcat(
            interfaceToPanel(window->interfaceOrientation(), panel), panelToView);
        cairo_save(cr);
        cairo_matrix_t matrix{t.a, t.b, t.c, t.d, t.tx, t.ty};
        cairo_transform(cr, &matrix);
        drawView(cr, *window);
        cairo_restore(cr);
    }
}

bool writeScreenshot(const std::vector<Ref<UIWindow>>& windows, CGSize panel,
                     UIInterfaceOrientation viewOrientation, double scale,
                     const std::filesystem::path& file) {
    const CGSize size = interfaceSize(viewOrientation, panel);
    const int width = static_cast<int>(std::lround(size.width * scale));
    const int height = static_cast<int>(std::lround(size.height * scale));
    const drawing::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        const drawing::CairoContext context(cairo_create(surface.get()));
        cairo_t* cr = context.get();
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_scale(cr, scale, scale);
        drawWindows(cr, windows, panel, viewOrientation);
    }
    return cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform
