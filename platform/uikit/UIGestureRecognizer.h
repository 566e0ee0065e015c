// Gesture recognisers with a target and an action. The action is a selector of the target's
// class, sent through the runtime: "close" takes no argument, "holdGrabber:" the recogniser.
//
// The touch's delivery (TouchDispatch.h) hands a recogniser the touches that land on its view
// or inside it. A recogniser watches one touch: it fails, or recognises and reports through
// its action. When one recognises, the delivery fails the others. A recogniser keeps its last
// state and touch until its next touch begins; a handler that forces a final state with
// setState (Ended, Cancelled, Failed) ends the recognition: nothing more is reported.
#pragma once

#include "core/Geometry.h"
#include "runtime/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UITouch;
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

    // Told when a recogniser has recognised, before its action is sent.
    using RecognitionListener = std::function<void(UIGestureRecognizer&)>;

    // initWithTarget:action: — the target is not retained.
    UIGestureRecognizer(const Ref<NSObject>& target, std::string action)
        : target_(target), action_(std::move(action)) {}

    Ref<UIView> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    std::int64_t state() const { return state_; }
    void setState(std::int64_t state) { state_ = state; }
    const std::string& action() const { return action_; }

    // locationInView: where the finger is (or was last), in the given view's coordinates
    // (none: the window's).
    CGPoint locationInView(const UIView* view) const;
    // The touches it watches (_touches): the current one, kept after the gesture ends.
    const std::vector<Ref<UITouch>>& _touches() const { return touches_; }

    // Sends the action to the target, as the platform does at each report.
    void sendAction();

    // From the touch's delivery. touchesBegan starts watching a new touch (state Possible).
    void touchesBegan(const Ref<UITouch>& touch, RecognitionListener onRecognized);
    void touchesMoved(const UITouch& touch);
    void touchesEnded(const UITouch& touch);
    void touchesCancelled(const UITouch& touch);
    // Another gesture took the touch: a pending recogniser fails, a running one is cancelled.
    void fail();
    // Still watching its touch: possible, began or changed.
    bool isTracking() const;
    // Its touch is still down, whatever became of the gesture: it takes no second finger
    // until that one lifts.
    bool followsFingerDown() const;

protected:
    // What each kind does with its touch while it is still possible (or, for a continuous
    // gesture, running); each ends by failing, recognising or reporting.
    virtual void trackBegan(const UITouch&) {}
    virtual void trackMoved(const UITouch& touch) = 0;
    virtual void trackEnded(const UITouch& touch) = 0;
    virtual void trackCancelled(const UITouch&) { reportFailure(); }

    // Recognised (Began for a continuous gesture, Ended for a discrete one): the delivery
    // hears first, then the action is sent.
    void recognize(std::int64_t state);
    // A further report of a running gesture (Changed, Ended, Cancelled).
    void report(std::int64_t state);
    void reportFailure() { state_ = UIGestureRecognizerStateFailed; }

    // How far the finger has moved from where it came down (window coordinates), and for how
    // long it has been down.
    CGPoint translation(const UITouch& touch) const;
    double elapsed(const UITouch& touch) const;
    // The number of touches this recogniser has begun watching; a timer set for one touch
    // checks it to know its touch is still the current one.
    std::uint64_t touchGeneration() const { return touchGeneration_; }

private:
    friend class UIView;
    void attachTo(const Ref<UIView>& view) { view_ = view; }

    WeakRef<NSObject> target_;
    std::string action_;
    WeakRef<UIView> view_;
    bool enabled_ = true;
    std::int64_t state_ = UIGestureRecognizerStatePossible;
    std::vector<Ref<UITouch>> touches_;
    CGPoint startLocation_{};
    double startTime_ = 0;
    std::uint64_t touchGeneration_ = 0;
    RecognitionListener onRecognized_;
};

// One finger that comes down and lifts within 0.75 s, moving at most 10 points.
class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr const char* className = "UITapGestureRecognizer";
    using Super = UIGestureRecognizer;
    using UIGestureRecognizer::UIGestureRecognizer;

    static constexpr double kAllowableMovement = 10;
    static constexpr double kMaximumDuration = 0.75;

protected:
    void trackMoved(const UITouch& touch) override;
    void trackEnded(const UITouch& touch) override;
};

// A finger that moves at least 50 points in one of the directions of the mask within 0.5 s,
// moving less across that direction than along it.
class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr const char* className = "UISwipeGestureRecognizer";
    using Super = UIGestureRecognizer;
    using UIGestureRecognizer::UIGestureRecognizer;

    static constexpr double kMinimumDistance = 50;
    static constexpr double kMaximumDuration = 0.5;

    void setDirection(unsigned direction) { direction_ = direction; }

protected:
    void trackMoved(const UITouch& touch) override;
    void trackEnded(const UITouch&) override { reportFailure(); }

private:
    bool swipedAlong(CGPoint translation) const;

    unsigned direction_ = UISwipeGestureRecognizerDirectionRight;
};

// A finger held down for minimumPressDuration, moving at most 10 points until then; it
// then reports Began, Changed at each movement, and Ended at the lift (Cancelled when the
// touch is cancelled).
class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr const char* className = "UILongPressGestureRecognizer";
    using Super = UIGestureRecognizer;
    using UIGestureRecognizer::UIGestureRecognizer;

    static constexpr double kAllowableMovement = 10;

    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }

protected:
    void trackBegan(const UITouch& touch) override;
    void trackMoved(const UITouch& touch) override;
    void trackEnded(const UITouch& touch) override;
    void trackCancelled(const UITouch& touch) override;

private:
    void pressHeld(std::uint64_t generation);
    // The lift or the cancellation: a press that never began fails, a running one reports.
    void finishPress(std::int64_t state);

    double minimumPressDuration_ = 0.5;
};
