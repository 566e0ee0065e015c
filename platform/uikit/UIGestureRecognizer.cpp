/*
 * Runs the recognisers' state machine. The touch delivery calls the touches methods, which pass a
 * touch to each kind's track hooks only while the state is Possible, Began or Changed. A kind ends
 * by reportFailure (Failed, and no action is sent), by recognize (the listener, then the action)
 * or by report (the action only). touchesBegan resets the watched touch, the start point, the
 * start time and the listener. It also bumps a generation counter, which a long press's delayed
 * timer checks so that a timer left from an earlier touch does nothing. Movement is measured in
 * window coordinates from the start point.
 */
#include "uikit/UIGestureRecognizer.h"

#include "runtime/Message.h"
#include "runtime/Process.h"
#include "uikit/UITouch.h"
#include "uikit/UIView.h"

#include <cmath>

namespace {

// Straight-line length of a translation. For example, (6, 8) gives 10, which is exactly the tap's
// allowance.
double distance(CGPoint translation) { return std::hypot(translation.x, translation.y); }

}  // namespace

CGPoint UIGestureRecognizer::locationInView(const UIView* view) const {
    // Before any touch has been watched, this is the zero point.
    return touches_.empty() ? CGPoint{} : touches_.front()->locationInView(view);
}

void UIGestureRecognizer::sendAction() {
    // The target is held weakly: once it is gone, no action is sent.
    Ref<NSObject> target = target_.lock();
    if (!target) return;
    // Picks the message's signature from the selector's trailing colon, so the runtime call passes
    // the recogniser only to a one-argument selector.
    if (action_.ends_with(':'))
        platform::sendMessage<void, Ref<UIGestureRecognizer>>(*target, action_,
                                                               ref<UIGestureRecognizer>());
    else
        platform::sendMessage<void>(*target, action_);
}

bool UIGestureRecognizer::isTracking() const {
    return state_ == UIGestureRecognizerStatePossible || state_ == UIGestureRecognizerStateBegan ||
           state_ == UIGestureRecognizerStateChanged;
}

bool UIGestureRecognizer::followsFingerDown() const {
    // Empty before the first touch, so a fresh recogniser reports false.
    return !touches_.empty() && touches_.front() && touches_.front()->isDown();
}

void UIGestureRecognizer::touchesBegan(const Ref<UITouch>& touch, RecognitionListener onRecognized) {
    // Bumped first, so a long-press timer already queued for the previous touch sees a different
    // generation and is ignored.
    ++touchGeneration_;
    touches_ = {touch};
    state_ = UIGestureRecognizerStatePossible;
    // The start point is taken in window coordinates (no view), the same frame translation()
    // measures in.
    startLocation_ = touch->locationInView(nullptr);
    startTime_ = touch->timestamp();
    onRecognized_ = std::move(onRecognized);
    // The hook runs last, so it sees the new state, start point and start time.
    trackBegan(*touch);
}

void UIGestureRecognizer::touchesMoved(const UITouch& touch) {
    // A recogniser that has failed or ended, or that was forced to a final state through setState,
    // ignores further movement.
    if (isTracking()) trackMoved(touch);
}

void UIGestureRecognizer::touchesEnded(const UITouch& touch) {
    if (isTracking()) trackEnded(touch);
    // Cleared even when not tracking, so no delivery callback outlives the touch.
    onRecognized_ = nullptr;
}

void UIGestureRecognizer::touchesCancelled(const UITouch& touch) {
    if (isTracking()) trackCancelled(touch);
    onRecognized_ = nullptr;
}

void UIGestureRecognizer::fail() {
    // Only a recogniser still Possible changes state here. The listener is dropped either way.
    if (state_ == UIGestureRecognizerStatePossible) reportFailure();
    onRecognized_ = nullptr;
}

void UIGestureRecognizer::recognize(std::int64_t state) {
    state_ = state;
    // Copied into a local before the call, so the listener can clear or replace onRecognized_ (for
    // instance by failing this recogniser) without destroying the function that is running.
    if (RecognitionListener listener = onRecognized_) listener(*this);
    sendAction();
}

// No listener here: only the first recognition notifies the delivery.
void UIGestureRecognizer::report(std::int64_t state) {
    state_ = state;
    sendAction();
}

CGPoint UIGestureRecognizer::translation(const UITouch& touch) const {
    const CGPoint now = touch.locationInView(nullptr);
    return {now.x - startLocation_.x, now.y - startLocation_.y};
}

double UIGestureRecognizer::elapsed(const UITouch& touch) const {
    return touch.timestamp() - startTime_;
}

void UITapGestureRecognizer::trackMoved(const UITouch& touch) {
    // Moving more than 10 points at any moment fails the tap. For example, (8, 7) measures about
    // 10.6.
    if (distance(translation(touch)) > kAllowableMovement) reportFailure();
}

void UITapGestureRecognizer::trackEnded(const UITouch& touch) {
    // The distance bound is inclusive and the time bound is exclusive. A lift at 10 points
    // succeeds, but a lift at exactly 0.75 s fails.
    if (distance(translation(touch)) <= kAllowableMovement && elapsed(touch) < kMaximumDuration)
        recognize(UIGestureRecognizerStateEnded);
    else
        reportFailure();
}

bool UISwipeGestureRecognizer::swipedAlong(CGPoint t) const {
    struct Axis {
        unsigned direction;
        double along, across;
    };
    // Each direction is expressed as movement along it and absolute movement across it. For
    // example, t = (60, -20) passes Right (60 ≥ 50 and 20 < 60) but not Up, where along is only
    // 20.
    const Axis axes[] = {{UISwipeGestureRecognizerDirectionRight, t.x, std::abs(t.y)},
                         {UISwipeGestureRecognizerDirectionLeft, -t.x, std::abs(t.y)},
                         {UISwipeGestureRecognizerDirectionUp, -t.y, std::abs(t.x)},
                         {UISwipeGestureRecognizerDirectionDown, t.y, std::abs(t.x)}};
    // The mask may hold several directions; any one that matches recognises the swipe.
    for (const Axis& axis : axes)
        if ((direction_ & axis.direction) && axis.along >= kMinimumDistance && axis.across < axis.along)
            return true;
    return false;
}

void UISwipeGestureRecognizer::trackMoved(const UITouch& touch) {
    // The time limit is checked first, so a swipe that is long enough but too slow fails.
    // Recognition comes on the first move that crosses the distance, without waiting for the lift.
    if (elapsed(touch) > kMaximumDuration)
        reportFailure();
    else if (swipedAlong(translation(touch)))
        recognize(UIGestureRecognizerStateEnded);
}

void UILongPressGestureRecognizer::trackBegan(const UITouch&) {
    // Only a weak reference is captured, so the queued timer neither keeps the recogniser alive
    // nor runs on a destroyed one. The generation captured now identifies this touch.
    WeakRef<UILongPressGestureRecognizer> weak = ref<UILongPressGestureRecognizer>();
    process().mainQueue().after(minimumPressDuration_, [weak, generation = touchGeneration()] {
        if (auto self = weak.lock()) self->pressHeld(generation);
    });
}

void UILongPressGestureRecognizer::pressHeld(std::uint64_t generation) {
    // Recognises only if no new touch has begun and the press is still Possible. A finger that
    // moved too far or lifted before the delay has already left the state Failed.
    if (generation == touchGeneration() && state() == UIGestureRecognizerStatePossible)
        recognize(UIGestureRecognizerStateBegan);
}

void UILongPressGestureRecognizer::trackMoved(const UITouch& touch) {
    // Once the press has begun, every move reports Changed. Before that, moving more than 10
    // points fails the press.
    if (state() != UIGestureRecognizerStatePossible)
        report(UIGestureRecognizerStateChanged);
    else if (distance(translation(touch)) > kAllowableMovement)
        reportFailure();
}

void UILongPressGestureRecognizer::finishPress(std::int64_t state) {
    // A press lifted or cancelled before the delay fails silently, with no action sent.
    if (this->state() == UIGestureRecognizerStatePossible)
        reportFailure();
    else
        report(state);
}

void UILongPressGestureRecognizer::trackEnded(const UITouch&) {
    finishPress(UIGestureRecognizerStateEnded);
}

void UILongPressGestureRecognizer::trackCancelled(const UITouch&) {
    finishPress(UIGestureRecognizerStateCancelled);
}
