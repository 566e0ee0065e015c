// SpringBoard's own keyboard (for its search field): it rises from the bottom of the screen
// over the applications and falls back, announcing each move on SpringBoard's default centre
// with UIKeyboardWillShowNotification or UIKeyboardWillHideNotification.
#pragma once

#include "core/Geometry.h"
#include "core/UIOrientation.h"
#include "runtime/Object.h"

class UIWindow;

namespace platform {
class Device;
}

class SBKeyboardController : public NSObject {
public:
    static constexpr const char* className = "SBKeyboardController";
    using Super = NSObject;

    // Each posts its notification (begin: where the keyboard is now; end: where it goes),
    // then shows or takes away the keyboard's window. A second show or hide posts again.
    void showKeyboard();
    void hideKeyboard();
    bool isKeyboardShowing() const { return window_ != nullptr; }

private:
    void move(bool show);

    Ref<UIWindow> window_;
    CGRect frame_{};  // on screen while showing
};

namespace springboard {

// The keyboard's height: 216 points on a phone in portrait, 162 in landscape; 264 and 352 on a
// tablet.
double keyboardHeight(bool tablet, UIInterfaceOrientation orientation);

// The keyboard of SpringBoard's search field comes up or goes away; nothing before boot.
void showKeyboard(platform::Device& device);
void hideKeyboard(platform::Device& device);
bool isKeyboardShowing(platform::Device& device);

}  // namespace springboard
