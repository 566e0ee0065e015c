// One finger on the screen, from touch-down to lift. The touch's delivery (TouchDispatch.h)
// moves it through its phases; everyone else only reads it.
#pragma once

#include "uikit/UIView.h"

#include <cstdint>

enum UITouchPhase : std::int64_t {
    UITouchPhaseBegan = 0,
    UITouchPhaseMoved = 1,
    UITouchPhaseStationary = 2,
    UITouchPhaseEnded = 3,
    UITouchPhaseCancelled = 4,
};

class UITouch : public NSObject {
public:
    static constexpr const char* className = "UITouch";
    using Super = NSObject;

    // A touch that begins at a point of the window, at a time of the device clock (seconds).
    UITouch(const Ref<UIWindow>& window, CGPoint locationInWindow, double timestamp);

    std::int64_t phase() const { return phase_; }
    // The finger is still on the screen: neither lifted nor cancelled.
    bool isDown() const { return phase_ != UITouchPhaseEnded && phase_ != UITouchPhaseCancelled; }
    double timestamp() const { return timestamp_; }
    // Neither is retained: the view tree owns its views, and a view's recognisers keep touches.
    Ref<UIWindow> window() const { return window_.lock(); }
    Ref<UIView> view() const { return view_.lock(); }
    std::uint64_t tapCount() const { return tapCount_; }

    // locationInView: and previousLocationInView: (none: the window's coordinates).
    CGPoint locationInView(const UIView* view) const;
    CGPoint previousLocationInView(const UIView* view) const;

    // The force the hardware reported with the touch's last event; 0 without force touch.
    double _previousPressure() const { return previousPressure_; }

    // Set by the touch's delivery.
    void setView(const Ref<UIView>& view) { view_ = view; }
    void setTapCount(std::uint64_t count) { tapCount_ = count; }
    void setPreviousPressure(double pressure) { previousPressure_ = pressure; }
    // The next event: the previous location becomes the current one's.
    void update(std::int64_t phase, CGPoint locationInWindow, double timestamp);

private:
    CGPoint inView(CGPoint locationInWindow, const UIView* view) const;

    std::int64_t phase_ = UITouchPhaseBegan;
    double timestamp_;
    WeakRef<UIWindow> window_;
    WeakRef<UIView> view_;
    std::uint64_t tapCount_ = 1;
    CGPoint location_;
    CGPoint previousLocation_;
    double previousPressure_ = 0;
};
