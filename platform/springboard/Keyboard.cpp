/*
 * Simulates the on-screen keyboard in SpringBoard. Showing or hiding posts UIKit's will-show or
 * will-hide notification with the begin and end frames, then replaces the keyboard window. The
 * keyboard's height depends on the idiom and the interface orientation. The free functions reach
 * the controller through SpringBoard's process and do nothing before it exists.
 */
#include "springboard/Keyboard.h"

#include "core/UIOrientation.h"
#include "foundation/NSNotificationCenter.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/ScreenComposition.h"
#include "springboard/SpringBoardViews.h"
#include "uikit/Drawing.h"
#include "uikit/ScreenGeometry.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include <any>

namespace {

// The whole screen, with grey keys in the keyboard's band at the bottom; it takes touches in
// that band alone.
class KeyboardView : public UIView {
public:
    static constexpr const char* className = "SBKeyboardView";
    using Super = UIView;

    explicit KeyboardView(double height) : height_(height) {}

    // Only the keyboard band takes touches; the rest of the full-screen view lets them pass to the
    // windows beneath.
    bool pointInside(CGPoint point, const Ref<UIEvent>&) const override { return CGRectContainsPoint(band(), point); }

    void drawContent(cairo_t* cr) const override {
        const CGRect keyboard = band();
        cairo_rectangle(cr, keyboard.origin.x, keyboard.origin.y, keyboard.size.width, keyboard.size.height);
        cairo_set_source_rgb(cr, 0.82, 0.83, 0.86);
        cairo_fill(cr);
        constexpr double gap = 6;
        constexpr int rows[] = {10, 9, 7};
        // Ten keys and eleven gaps (nine between, one at each edge) fill a row: a 320-point width
        // gives (320 − 66) / 10 = 25.4 points per key.
        const double keyWidth = (keyboard.size.width - 11 * gap) / 10;
        // Four rows with five gaps: a 216-point band gives (216 − 30) / 4 = 46.5 points per key.
        const double keyHeight = (keyboard.size.height - 5 * gap) / 4;
        cairo_set_source_rgb(cr, 0.99, 0.99, 0.99);
        for (int row = 0; row < 4; ++row) {
            // The fourth row is a single key half the band wide. Every row is centred, so the
            // shorter rows of nine and seven keys are indented.
            const int keys = row < 3 ? rows[row] : 1;
            const double width = row < 3 ? keyWidth : keyboard.size.width / 2;
            const double rowWidth = keys * width + (keys - 1) * gap;
            const double y = keyboard.origin.y + gap + row * (keyHeight + gap);
            for (int key = 0; key < keys; ++key) {
                const double x = keyboard.origin.x + (keyboard.size.width - rowWidth) / 2 + key * (width + gap);
                drawing::roundedRectanglePath(cr, {{x, y}, {width, keyHeight}}, 5);
                cairo_fill(cr);
            }
        }
    }

private:
    CGRect band() const {
        const CGRect b = bounds();
        return {{b.origin.x, b.origin.y + b.size.height - height_}, {b.size.width, height_}};
    }

    double height_;
};

}  // namespace

void SBKeyboardController::showKeyboard() { move(true); }

void SBKeyboardController::hideKeyboard() { move(false); }

void SBKeyboardController::move(bool show) {
    platform::Process& springBoard = process();
    const UIInterfaceOrientation orientation = springboard::screenOrientation(springBoard.device());
    // Frames are in interface coordinates, so in landscape the screen's width and height are
    // swapped relative to the panel.
    const CGSize screen = platform::interfaceSize(orientation, UIScreen::mainScreen(springBoard)->bounds().size);
    const bool tablet = UIDevice::currentDevice(springBoard)->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
    const double height = springboard::keyboardHeight(tablet, orientation);
    const CGRect below{{0, screen.height}, {screen.width, height}};
    const CGRect onScreen{{0, screen.height - height}, {screen.width, height}};
    // A keyboard already on screen animates from its last frame; otherwise it starts just below
    // the screen's bottom edge. For a 568-point-high screen with a 216-point keyboard, the shown
    // frame starts at y = 352.
    const CGRect begin = isKeyboardShowing() ? frame_ : below;
    const CGRect end = show ? onScreen : below;

    // The notification goes out before the window changes, so observers learn the frames before
    // the keyboard appears or disappears.
    NSNotificationCenter::defaultCenter(springBoard)->postNotificationName(
        show ? UIKeyboardWillShowNotification : UIKeyboardWillHideNotification, nullptr,
        {{UIKeyboardFrameBeginUserInfoKey, std::any(begin)}, {UIKeyboardFrameEndUserInfoKey, std::any(end)}});

    // Any existing window is hidden and dropped first, so showing twice replaces the keyboard
    // rather than stacking a second one.
    if (window_) window_->setHidden(true);
    window_.reset();
    if (!show) return;
    // The recorded frame is set only when showing; hiding leaves the last frame in place.
    frame_ = onScreen;
    window_ = springboard::makePassthroughWindow(springBoard, springboard::kKeyboardWindowLevel,
                                                 springBoard.make<KeyboardView>(height), orientation);
    window_->setHidden(false);
}

namespace springboard {

double keyboardHeight(bool tablet, UIInterfaceOrientation orientation) {
    const bool landscape = UIInterfaceOrientationIsLandscape(orientation);
    // A tablet keyboard is taller than a phone's, and on a phone the landscape keyboard is the
    // shorter of the two.
    if (tablet) return landscape ? 352 : 264;
    return landscape ? 162 : 216;
}

namespace {
Ref<SBKeyboardController> keyboard(platform::Device& device) {
    platform::Process* springBoard = device.springBoard();
    // No SpringBoard process or no controller gives null, which makes the functions below do
    // nothing and report no keyboard.
    return springBoard ? springBoard->sharedInstance<SBKeyboardController>() : nullptr;
}
}  // namespace

void showKeyboard(platform::Device& device) {
    if (auto controller = keyboard(device)) controller->showKeyboard();
}

void hideKeyboard(platform::Device& device) {
    if (auto controller = keyboard(device)) controller->hideKeyboard();
}

bool isKeyboardShowing(platform::Device& device) {
    auto controller = keyboard(device);
    return controller && controller->isKeyboardShowing();
}

}  // namespace springboard
