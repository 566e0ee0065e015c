// Gesture recognisers with a target and an action. The action is a selector of the target's
// class, sent through the runtime: "close" takes no argument, "holdGrabber:" the recogniser.
#pragma once

#include "foundation/Geometry.h"
#include "runtime/Object.h"

#include <cstdint>
#include <string>

class UIView;

enum UIGestureRecognizerState : std::int64_t {
    UIGestureRecognizerStatePossible = 0,
    UIGestureRecognizerStateBegan = 1,
    UIGestureRecognizerStateChanged = 2,
    UIGestureRecognizerStateEnded = 3,
    UIGestureRecognizerStateCancelled = 4,
    UIGestureRecognizerStateFailed = 5,
};

enum UISwipeGestureRecognizerDirection : unsigned {
    UISwipeGestureRecognizerDirectionRight = 1 << 0,
    UISwipeGestureRecognizerDirectionLeft = 1 << 1,
    UISwipeGestureRecognizerDirectionUp = 1 << 2,
    UISwipeGestureRecognizerDirectionDown = 1 << 3,
};

class UIGestureRecognizer : public NSObject {
public:
    static constexpr const char* className = "UIGestureRecognizer";
    using Super = NSObject;

    // initWithTarget:action: — the target is not retained.
    UIGestureRecognizer(const Ref<NSObject>& target, std::string action)
        : target_(target), action_(std::move(action)) {}

    Ref<UIView> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    std::int64_t state() const { return state_; }
    void setState(std::int64_t state) { state_ = state; }
    const std::string& action() const { return action_; }

    // locationInView: the last touch point, in the given view's coordinates (none: window).
    CGPoint locationInView(const UIView* view) const;
    void setLocationInWindow(CGPoint point) { locationInWindow_ = point; }

    // Sends the action to the target, as the platform does at each report.
    void sendAction();

private:
    friend class UIView;
    void attachTo(const Ref<UIView>& view) { view_ = view; }

    WeakRef<NSObject> target_;
    std::string action_;
    WeakRef<UIView> view_;
    bool enabled_ = true;
    std::int64_t state_ = UIGestureRecognizerStatePossible;
    CGPoint locationInWindow_{};
};

class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr const char* className = "UITapGestureRecognizer";
    using Super = UIGestureRecognizer;
    using UIGestureRecognizer::UIGestureRecognizer;
};

class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr const char* className = "UISwipeGestureRecognizer";
    using Super = UIGestureRecognizer;
    using UIGestureRecognizer::UIGestureRecognizer;

    unsigned direction() const { return direction_; }
    void setDirection(unsigned direction) { direction_ = direction; }

private:
    unsigned direction_ = UISwipeGestureRecognizerDirectionRight;
};

class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr const char* className = "UILongPressGestureRecognizer";
    using Super = UIGestureRecognizer;
    using UIGestureRecognizer::UIGestureRecognizer;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }

private:
    double minimumPressDuration_ = 0.5;
};
