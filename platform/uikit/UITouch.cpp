/*
 * Keeps a touch's window, phase, time and its current and previous window locations, and maps
 * either location into a view's bounds on demand.
 */
#include "uikit/UITouch.h"

#include "uikit/UIWindow.h"

UITouch::UITouch(const Ref<UIWindow>& window, CGPoint locationInWindow, double timestamp)
    : timestamp_(timestamp),
      window_(window),
      location_(locationInWindow),
      previousLocation_(locationInWindow) {}

void UITouch::update(std::int64_t phase, CGPoint locationInWindow, double timestamp) {
    phase_ = phase;
    previousLocation_ = location_;
    location_ = locationInWindow;
    timestamp_ = timestamp;
}

// With no view the window point is returned as is; otherwise it is mapped from window coordinates
// into the view's.
CGPoint UITouch::inView(CGPoint locationInWindow, const UIView* view) const {
    return view ? view->convertPointFromView(locationInWindow, nullptr) : locationInWindow;
}

CGPoint UITouch::locationInView(const UIView* view) const { return inView(location_, view); }

CGPoint UITouch::previousLocationInView(const UIView* view) const {
    return inView(previousLocation_, view);
}
