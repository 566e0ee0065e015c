/*
 * Draws a video's placeholder picture and moves a view between its inline frame and its
 * superview's bounds. InlineFullScreen holds the current state and the frame to return to.
 */
#include "media/VideoPictureView.h"

#include <algorithm>

void VideoPictureView::drawContent(cairo_t* cr) const {
    const CGRect b = bounds();
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
    cairo_fill(cr);
    // The mark's side is a fifth of the shorter edge: a 320×180 view gets a 36-point triangle
    // whose tip sits 18 points right of centre.
    const double side = std::min(b.size.width, b.size.height) / 5;
    const double midX = b.origin.x + b.size.width / 2, midY = b.origin.y + b.size.height / 2;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, midX - side * 0.4, midY - side / 2);
    cairo_line_to(cr, midX + side * 0.5, midY);
    cairo_line_to(cr, midX - side * 0.4, midY + side / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void InlineFullScreen::setFullScreen(UIView& view, bool fullScreen) {
    // Returning early on an equal state keeps a repeated enter from overwriting inlineFrame_ with
    // the full-screen frame.
    if (fullScreen == fullScreen_) return;
    fullScreen_ = fullScreen;
    if (!fullScreen) {
        view.setFrame(inlineFrame_);
        return;
    }
    inlineFrame_ = view.frame();
    // Without a superview the state still becomes full screen, but the frame stays unchanged.
    if (const Ref<UIView> superview = view.superview()) {
        view.setFrame(superview->bounds());
        superview->bringSubviewToFront(view.ref<UIView>());
    }
}
