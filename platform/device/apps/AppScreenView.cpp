/*
 * Draws the placeholder screen of a simulated application and builds its controller. AppScreenView
 * fills its bounds with the colour that SpringBoard's icon art assigns to the bundle. It then
 * writes the application's name, an upward arrow and, beneath that, the window's interface
 * orientation in words. AppViewController loads that view sized to the main screen and rotates to
 * portrait and both landscapes, and to upside down only on a pad. On first request it creates a
 * system player whose video sits along the bottom of the screen view.
 */
#include "device/apps/AppScreenView.h"

#include "core/UIOrientation.h"
#include "media/AVPlayer.h"
#include "media/AVPlayerViewController.h"
#include "runtime/Process.h"
#include "springboard/IconArt.h"
#include "uikit/Drawing.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include <algorithm>

namespace apps {

namespace {

// One line of bold white text centred on x at a baseline, shrunk to fit `width`.
void centredText(cairo_t* cr, const std::string& text, double x, double baseline, double size,
                 double width) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents = drawing::textExtents(cr, text);
    // Shrinks only text that is too wide, in proportion: text 300 wide at 16 points in a width of
    // 270 is redrawn at 14.4 points.
    if (extents.x_advance > width && extents.x_advance > 0) {
        cairo_set_font_size(cr, size * width / extents.x_advance);
        extents = drawing::textExtents(cr, text);
    }
    // Centred on the advance width, so the pen starts half the advance left of x.
    cairo_move_to(cr, x - extents.x_advance / 2, baseline);
    drawing::showText(cr, text);
}

const char* orientationWords(UIInterfaceOrientation orientation) {
    switch (orientation) {
    case UIInterfaceOrientationPortrait: return "portrait";
    case UIInterfaceOrientationPortraitUpsideDown: return "upside down";
    case UIInterfaceOrientationLandscapeRight: return "landscape right";
    case UIInterfaceOrientationLandscapeLeft: return "landscape left";
    default: return "unknown";
    }
}

}  // namespace

void AppScreenView::drawContent(cairo_t* cr) const {
    const CGRect b = bounds();
    const springboard::AppColor color = springboard::colorForApplication(bundleIdentifier_);
    // Save and restore keep this drawing's colour, path and font changes from reaching the
    // caller's context.
    cairo_save(cr);
    cairo_set_source_rgb(cr, color.red, color.green, color.blue);
    cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
    cairo_fill(cr);

    const Ref<UIWindow> window = this->window();
    // A view in no window is labelled portrait.
    const UIInterfaceOrientation orientation =
        window ? window->interfaceOrientation() : UIInterfaceOrientationPortrait;
    const double midX = b.origin.x + b.size.width / 2, midY = b.origin.y + b.size.height / 2;
    // A tenth of the shorter side: at 375 by 667, the unit is 37.5, the name is drawn at 60 points
    // and the arrow is about 33.8 tall.
    const double unit = std::min(b.size.width, b.size.height) / 10;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    centredText(cr, name_, midX, midY, unit * 1.6, b.size.width * 0.9);

    // The arrow points to the top of the interface, above the orientation's name.
    const double arrowTop = midY + unit * 0.8, arrowHeight = unit * 0.9;
    // The tip sits at the top; the head spans 0.9 of the arrow's height across, the shaft 0.3, and
    // the head ends halfway down.
    cairo_move_to(cr, midX, arrowTop);
    cairo_line_to(cr, midX + arrowHeight * 0.45, arrowTop + arrowHeight * 0.5);
    cairo_line_to(cr, midX + arrowHeight * 0.15, arrowTop + arrowHeight * 0.5);
    cairo_line_to(cr, midX + arrowHeight * 0.15, arrowTop + arrowHeight);
    cairo_line_to(cr, midX - arrowHeight * 0.15, arrowTop + arrowHeight);
    cairo_line_to(cr, midX - arrowHeight * 0.15, arrowTop + arrowHeight * 0.5);
    cairo_line_to(cr, midX - arrowHeight * 0.45, arrowTop + arrowHeight * 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // The words' baseline is 0.9 unit below the arrow's bottom, at 0.7 unit in size.
    centredText(cr, orientationWords(orientation), midX, arrowTop + arrowHeight + unit * 0.9,
                unit * 0.7, b.size.width * 0.9);
    cairo_restore(cr);
}

void placeInlineVideo(UIView& video, CGRect screenBounds, InlineVideoPlace place) {
    constexpr double kMargin = 20;
    // Width less both margins, height at 16:9: a 375-wide screen gives 335 by 188.4375.
    const double width = screenBounds.size.width - 2 * kMargin, height = width * 9 / 16;
    const bool top = place == InlineVideoPlace::top;
    // The top place is 80 below the screen's top edge; the bottom place ends 20 above its bottom
    // edge.
    video.setFrame(CGRectMake(screenBounds.origin.x + kMargin,
                              top ? screenBounds.origin.y + 4 * kMargin
                                  : screenBounds.origin.y + screenBounds.size.height - kMargin - height,
                              width, height));
    // The width follows the screen, and only the margin away from the anchored edge stretches, so
    // the video keeps to the top or the bottom when the screen resizes.
    video.setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                              (top ? UIViewAutoresizingFlexibleBottomMargin : UIViewAutoresizingFlexibleTopMargin));
}

bool AppViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const {
    // The idiom is read on every call rather than stored.
    const bool tablet = UIDevice::currentDevice(process())->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
    return orientation == UIInterfaceOrientationPortrait || UIInterfaceOrientationIsLandscape(orientation) ||
           (orientation == UIInterfaceOrientationPortraitUpsideDown && tablet);
}

Ref<AVPlayerViewController> AppViewController::systemPlayer() {
    // Created once; later calls return the same controller without placing it again.
    if (!systemPlayer_) {
        systemPlayer_ = process().make<AVPlayerViewController>();
        systemPlayer_->setPlayer(process().make<AVPlayer>());
        const Ref<UIView> screen = view();
        const Ref<UIView> picture = systemPlayer_->view();
        // Placed using the screen view's bounds at the time of the first request.
        placeInlineVideo(*picture, screen->bounds(), InlineVideoPlace::bottom);
        screen->addSubview(picture);
    }
    return systemPlayer_;
}

void AppViewController::loadView() {
    auto view = process().make<AppScreenView>(UIScreen::mainScreen(process())->bounds(),
                                              process().bundleIdentifier(), name_);
    // Resizes with its superview in both directions, as when the window rotates.
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setView(view);
}

}  // namespace apps
