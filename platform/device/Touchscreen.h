// The phone's touchscreen under one finger that comes down, moves and lifts on what the
// screen shows; a second finger is a second Touchscreen of the same device. Points are in
// the screen's coordinates as the current interface orientation sees it. Gestures move the
// finger at 60 Hz and advance the device clock for each step, so that timers and animations
// run in between as they would under a real finger; none advances the clock after the lift
// (the caller decides how long to wait). A gesture that starts off the screen, or while the
// finger is down already, touches nothing: callers check the point first.
#pragma once

#include "core/Geometry.h"
#include "runtime/Object.h"
#include "uikit/TouchDispatch.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class UIView;

namespace platform {

class Device;

class Touchscreen {
public:
    static constexpr double kFrameInterval = 1.0 / 60;
    static constexpr double kTapDuration = 0.05;
    static constexpr double kSwipeDuration = 0.1;
    // A touch that comes down this soon after the previous lift, this close to where the
    // previous one came down, continues its tap count.
    static constexpr double kMultiTapInterval = 0.35;
    static constexpr double kMultiTapDistance = 10;

    explicit Touchscreen(Device& device);
    ~Touchscreen();
    Touchscreen(const Touchscreen&) = delete;
    Touchscreen& operator=(const Touchscreen&) = delete;

    // Down, then up kTapDuration later.
    void tap(CGPoint point);
    // Down; still for `holdFirst` seconds; then moves by `delta` in equal 60 Hz steps over
    // `seconds`; with a pressure above 0, one more event at the end pressing with that force
    // (the touch's _previousPressure); up right after, so that the release velocity is the
    // last step's.
    void drag(CGPoint start, CGPoint delta, double seconds = 0.25, double holdFirst = 0,
              double pressure = 0);
    // A quick drag, over kSwipeDuration.
    void swipe(CGPoint start, CGPoint delta);
    // Down and still for `seconds`. A pressure above 0 is a hard press at the end: the finger
    // presses with that force (the touch's _previousPressure) in one more event at the same
    // point, which a running long press reports as a change, and then lifts.
    void press(CGPoint point, double seconds, double pressure = 0);

    // Whether the point lies on the screen as the current interface orientation sees it.
    bool isOnScreen(CGPoint point) const;

    // The first visible view (not hidden, alpha above 0, in a window on the screen) whose
    // runtime class is `runtimeClassName` or a subclass: the windows from the top down, each
    // tree depth first from the topmost view down. None when there is none.
    Ref<UIView> firstVisibleView(const std::string& runtimeClassName) const;
    // The centre of a view's bounds, in screen coordinates.
    CGPoint centerOnScreen(const UIView& view) const;
    // The centre of firstVisibleView, or none.
    std::optional<CGPoint> centerOfFirstVisibleView(const std::string& runtimeClassName) const;
    // The view a finger coming down at a point of the screen would touch, or none: off the
    // screen, or where every window lets it through.
    Ref<UIView> viewAt(CGPoint point) const;

    // The finger step by step, at the current time. It comes down only on the screen and
    // while it is not down already (false otherwise), pressing with a force from the start
    // when `pressure` is above 0. Where every window lets it through it is down on nothing:
    // its moves and its lift reach nothing.
    [[nodiscard]] bool touchDown(CGPoint point, double pressure = 0);
    void touchMove(CGPoint point, double pressure = 0);
    // From where the finger is to `point` in equal 60 Hz steps over `seconds` (none for 0),
    // the clock advancing one frame before each step.
    void slideTo(CGPoint point, double seconds);
    void touchUp();
    void touchCancel();
    // The phone takes the touch away, as it does when it locks: what the finger touched hears
    // it cancelled, and the finger stays down on nothing until it lifts.
    void interruptTouch();
    // Where the finger is while it is down, on something or on nothing.
    std::optional<CGPoint> fingerLocation() const { return finger_; }
    // The finger is down on something.
    bool isTouching() const { return sequence_ != nullptr; }
    // The view the current touch landed on, or none.
    Ref<UIView> touchedView() const;

private:
    ScreenSpace screen() const;
    void lift(bool cancelled);
    // A touch whose window's process has ended is dropped unheard: nothing is left to tell.
    void dropTouchOfEndedProcess();

    Device& device_;
    std::unique_ptr<TouchSequence> sequence_;
    struct Lift {
        CGPoint downPoint;
        double time;
        std::uint64_t tapCount;
    };
    std::optional<Lift> lastLift_;
    CGPoint downPoint_{};
    std::optional<CGPoint> finger_;
};

}  // namespace platform
