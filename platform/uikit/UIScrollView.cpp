/*
 * Moves a scroll view's content: direct and animated offset changes, finger drags, and the settle
 * after a release. Every move goes through moveContentTo, which shifts the bounds origin and tells
 * the delegate. Animations run as frames queued on the process's main queue, each carrying a
 * generation number. Starting or stopping an animation bumps that number, so stale frames do
 * nothing. A touch creates a Pan in touchBegan, beginDragging fixes its axis, and touchMoved
 * records the last step. touchEnded turns that step into a velocity and a resting offset, then
 * settles there with a decelerating animation.
 */
#include "uikit/UIScrollView.h"

#include "runtime/Process.h"
#include "uikit/UITouch.h"

#include <algorithm>
#include <cmath>

namespace {

using Axis = UIScrollView::Axis;

double along(CGPoint p, Axis axis) { return axis == Axis::horizontal ? p.x : p.y; }
double along(CGSize s, Axis axis) { return axis == Axis::horizontal ? s.width : s.height; }
// Writes one coordinate and keeps the other: withAlong({3, 4}, vertical, 9) gives {3, 9}.
CGPoint withAlong(CGPoint p, Axis axis, double value) {
    (axis == Axis::horizontal ? p.x : p.y) = value;
    return p;
}

// Page positions a hair off a whole page still count as that page.
constexpr double kPageEpsilon = 1e-9;

}  // namespace

// Clipping keeps content that is scrolled outside the bounds from drawing.
UIScrollView::UIScrollView(CGRect frame) : UIView(frame) { setClipsToBounds(true); }

void UIScrollView::moveContentTo(CGPoint offset) {
    // An unchanged offset neither moves the bounds nor calls scrollViewDidScroll.
    if (offset == contentOffset()) return;
    setBounds({offset, bounds().size});
    if (auto delegate = delegate_.lock()) delegate->scrollViewDidScroll(ref<UIScrollView>());
}

void UIScrollView::setContentOffset(CGPoint offset) {
    // Stopping first keeps a queued animation frame from moving the offset afterwards.
    stopAnimation();
    moveContentTo(offset);
}

void UIScrollView::setContentOffsetAnimated(CGPoint offset, bool animated) {
    if (!animated) return setContentOffset(offset);
    // Already there: nothing moves, so no animation runs and none ends.
    if (offset == contentOffset()) return stopAnimation();
    animateOffset(offset, kScrollAnimationDuration, Motion::animating);
}

CGPoint UIScrollView::minimumContentOffset() const {
    return {-contentInset_.left, -contentInset_.top};
}

CGPoint UIScrollView::maximumContentOffset() const {
    const CGPoint min = minimumContentOffset();
    const CGSize size = bounds().size;
    // Example: content height 1000, bottom inset 20 and bounds height 480 give a maximum y of 540.
    // Content shorter than the bounds gives a maximum equal to the minimum.
    return {std::max(min.x, contentSize_.width + contentInset_.right - size.width),
            std::max(min.y, contentSize_.height + contentInset_.bottom - size.height)};
}

bool UIScrollView::canScrollAlong(Axis axis) const {
    const double insets = axis == Axis::horizontal ? contentInset_.left + contentInset_.right
                                                   : contentInset_.top + contentInset_.bottom;
    // The sum must exceed the bounds strictly: content 320 wide with no insets, in bounds 320
    // wide, cannot scroll horizontally.
    return scrollEnabled_ && along(contentSize_, axis) + insets > along(bounds().size, axis);
}

std::optional<Axis> UIScrollView::dragAxis() const {
    // With no finger, or with an axis already chosen, there is no new drag to start.
    if (!pan_ || pan_->axis) return std::nullopt;
    const double dx = pan_->lastLocation.x - pan_->startLocation.x;
    const double dy = pan_->lastLocation.y - pan_->startLocation.y;
    if (std::hypot(dx, dy) < kDragStartDistance) return std::nullopt;
    // A tie goes horizontal: dx 8 and dy −8 are 11.3 apart, past the threshold, and choose
    // horizontal.
    const Axis axis = std::abs(dx) >= std::abs(dy) ? Axis::horizontal : Axis::vertical;
    // There is no fallback to the other axis, so a mostly sideways finger on a view that scrolls
    // only vertically starts no drag.
    if (!canScrollAlong(axis)) return std::nullopt;
    return axis;
}

// --- Animated offset changes -----------------------------------------------------------------

void UIScrollView::animateOffset(CGPoint offset, double duration, Motion motion) {
    // Bumping the generation turns the frames of any earlier animation stale.
    const std::uint64_t generation = ++animationGeneration_;
    motion_ = motion;
    // 0.3 s at 1/60 s per frame gives 18 frames; even a zero duration gets one frame.
    animation_ = {contentOffset(), offset,
                  std::max(1, static_cast<int>(std::lround(duration / kFrameInterval)))};
    // Numbering starts at step 1 because step 0 is the current offset.
    scheduleAnimationStep(generation, 1);
}

void UIScrollView::stopAnimation() {
    // Frames already queued keep their old generation and return at their first check.
    ++animationGeneration_;
    motion_ = Motion::none;
}

void UIScrollView::scheduleAnimationStep(std::uint64_t generation, int step) {
    // Held weakly so a queued frame does not keep the view alive; once the view is gone, the frame
    // does nothing.
    WeakRef<UIScrollView> weak = ref<UIScrollView>();
    process().mainQueue().after(kFrameInterval, [weak, generation, step] {
        if (auto self = weak.lock()) self->animationStep(generation, step);
    });
}

// One frame of an animated offset change: eased in and out when asked for, eased out when
// decelerating. The last frame lands exactly on the target and tells the delegate.
void UIScrollView::animationStep(std::uint64_t generation, int step) {
    if (generation != animationGeneration_) return;
    // Copied because moveContentTo calls the delegate, which may start or stop another animation
    // and overwrite these fields.
    const Motion motion = motion_;
    const OffsetAnimation a = animation_;
    // Motion is cleared before the final move, so isDecelerating is already false when the
    // delegate hears of it.
    if (step >= a.steps) {
        motion_ = Motion::none;
        moveContentTo(a.to);
        if (auto delegate = delegate_.lock()) {
            if (motion == Motion::decelerating)
                delegate->scrollViewDidEndDecelerating(ref<UIScrollView>());
            else
                delegate->scrollViewDidEndScrollingAnimation(ref<UIScrollView>());
        }
        return;
    }
    const double progress = static_cast<double>(step) / a.steps;
    // Deceleration uses a cubic ease-out (progress 0.5 gives 0.875); other animations use a cosine
    // ease-in-out (0.5 gives 0.5).
    const double eased = motion == Motion::decelerating ? 1 - std::pow(1 - progress, 3)
                                                        : 0.5 - 0.5 * std::cos(M_PI * progress);
    moveContentTo({a.from.x + (a.to.x - a.from.x) * eased, a.from.y + (a.to.y - a.from.y) * eased});
    scheduleAnimationStep(generation, step + 1);
}

// --- The finger --------------------------------------------------------------------------------

CGPoint UIScrollView::fingerLocation(const UITouch& touch) const {
    // Subtracting the offset gives a position that does not shift as the content moves: with
    // offset y 100, bounds y 150 becomes 50.
    const CGPoint inBounds = touch.locationInView(this);
    const CGPoint offset = contentOffset();
    return {inBounds.x - offset.x, inBounds.y - offset.y};
}

bool UIScrollView::followsFingerDown() const {
    // The touch is held weakly; a touch that no longer exists counts as lifted.
    const Ref<const UITouch> touch = pan_ ? pan_->touch.lock() : nullptr;
    return touch && touch->isDown();
}

void UIScrollView::touchBegan(const UITouch& touch) {
    // A touch during a deceleration catches it, and the content stops where it is.
    const bool caught = isDecelerating();
    if (caught) stopAnimation();
    const CGPoint location = fingerLocation(touch);
    // lastStep starts at zero and lastStepStart at the touch time, so a finger that never moves
    // releases at zero velocity.
    pan_ = Pan{.touch = touch.ref<UITouch>(),
               .startLocation = location,
               .startOffset = contentOffset(),
               .caught = caught,
               .axis = std::nullopt,
               .lastLocation = location,
               .lastTime = touch.timestamp(),
               .lastStep = {},
               .lastStepStart = touch.timestamp()};
}

void UIScrollView::beginDragging(Axis axis) {
    // Ignored without a pan or once an axis is set, so a drag begins only once per touch.
    if (!pan_ || pan_->axis) return;
    pan_->axis = axis;
    stopAnimation();  // an animated scroll gives way to the finger
    if (auto delegate = delegate_.lock()) delegate->scrollViewWillBeginDragging(ref<UIScrollView>());
    // pan_ is checked again because the delegate call could have ended it. The first follow
    // applies all the movement made before the drag began.
    if (pan_) followFinger(*pan_);
}

void UIScrollView::touchMoved(const UITouch& touch) {
    if (!pan_) return;
    Pan& pan = *pan_;
    const CGPoint location = fingerLocation(touch);
    // A sample at the same place keeps the previous step, so a pause does not wipe out the
    // velocity.
    if (location != pan.lastLocation) {
        pan.lastStep = {location.x - pan.lastLocation.x, location.y - pan.lastLocation.y};
        // The step is timed from the previous sample, and release measures from there to the lift.
        pan.lastStepStart = pan.lastTime;
    }
    pan.lastLocation = location;
    pan.lastTime = touch.timestamp();
    // Before a drag begins, moves are only recorded.
    if (pan.axis) followFinger(pan);
}

void UIScrollView::followFinger(const Pan& pan) {
    const Axis axis = *pan.axis;
    // Example: start offset y 100 and a finger moving from y 300 to 250 give 150, so the content
    // follows the finger up.
    const double wanted = along(pan.startOffset, axis) -
                          (along(pan.lastLocation, axis) - along(pan.startLocation, axis));
    const double min = along(minimumContentOffset(), axis);
    const double max = along(maximumContentOffset(), axis);
    // Past an edge the content lags the finger by half, or stops when it does not bounce.
    double value = wanted;
    // With bouncing, min 0 and wanted −40 give −20.
    if (wanted < min) value = bounces_ ? min + (wanted - min) / 2 : min;
    if (wanted > max) value = bounces_ ? max + (wanted - max) / 2 : max;
    // Goes through setContentOffset, so each follow also stops any animation.
    setContentOffset(withAlong(contentOffset(), axis, value));
}

void UIScrollView::touchEnded(const UITouch& touch) {
    if (!pan_) return;
    const Pan pan = *pan_;
    // Reset before release, so isTracking is already false when the delegate hears of the end.
    pan_.reset();
    if (pan.axis) return release(pan, touch.timestamp());
    // A touch that neither dragged nor caught a deceleration ends with nothing to do.
    if (!pan.caught) return;
    // Caught and let go without a drag: it comes to rest from where the finger stopped it.
    const CGPoint here = contentOffset();
    // At zero velocity a paging view goes to the nearest page. Other views stay put unless they
    // are past an edge, where the clamp pulls them back.
    const CGPoint target{restingOffset(Axis::horizontal, here.x, 0),
                         restingOffset(Axis::vertical, here.y, 0)};
    if (target != here)
        settle(target);
    else if (auto delegate = delegate_.lock())
        delegate->scrollViewDidEndDecelerating(ref<UIScrollView>());
}

// The release: the velocity of the finger's last movement, measured up to the lift, so that
// a finger held still before lifting lets go slowly.
void UIScrollView::release(const Pan& pan, double releaseTime) {
    const Axis axis = *pan.axis;
    const Ref<UIScrollView> self = ref<UIScrollView>();
    // Example: a step that started at 1.000 s, lifted at 1.020 s, spans 20 ms.
    const double milliseconds = (releaseTime - pan.lastStepStart) * 1000;
    // Negated because the offset moves against the finger: a −12 point step over 20 ms gives 0.6.
    // A zero span gives zero rather than a division by zero.
    const double speed = milliseconds > 0 ? -along(pan.lastStep, axis) / milliseconds : 0;
    const CGPoint velocity = withAlong({}, axis, speed);
    // Only the dragged axis gets a new target; the other keeps its current offset.
    CGPoint target = withAlong(contentOffset(), axis,
                               restingOffset(axis, along(contentOffset(), axis), speed));
    if (auto delegate = delegate_.lock())
        delegate->scrollViewWillEndDraggingWithVelocityTargetContentOffset(self, velocity, &target);
    // Decelerates only when the target, which the delegate may have moved, differs from the
    // current offset.
    const bool decelerate = target != contentOffset();
    if (auto delegate = delegate_.lock())
        delegate->scrollViewDidEndDraggingWillDecelerate(self, decelerate);
    if (decelerate) settle(target);
}

void UIScrollView::settle(CGPoint target) {
    // Paging views settle in a fixed time.
    double duration = kPagingSettleDuration;
    if (!pagingEnabled_) {
        // The time for the velocity to decay to 1%: r^t = 0.01, t in milliseconds.
        const double milliseconds = std::log(0.01) / std::log(effectiveDecelerationRate());
        // A rate of 0 makes the logarithm −∞, so milliseconds comes out as 0 and the clamp gives
        // the minimum.
        duration = std::clamp(milliseconds / 1000, kMinimumDecelerationDuration,
                              kMaximumDecelerationDuration);
    }
    animateOffset(target, duration, Motion::decelerating);
}

double UIScrollView::restingOffset(Axis axis, double offset, double velocity) const {
    const double min = along(minimumContentOffset(), axis);
    const double max = along(maximumContentOffset(), axis);
    const double page = along(bounds().size, axis);
    double target;
    if (pagingEnabled_ && page > 0) {
        const double position = offset / page;
        double index = std::round(position);
        // Example: page 320 and offset 400 give position 1.25. Rounding picks page 1 (320); a
        // flick above 0.5 picks page 2 (640).
        if (velocity > kPagingFlickVelocity) index = std::ceil(position - kPageEpsilon);
        // The epsilon keeps a position a hair off a whole page on that page: ceil(2 + 1e-12 −
        // 1e-9) is 2, not 3.
        if (velocity < -kPagingFlickVelocity) index = std::floor(position + kPageEpsilon);
        target = index * page;
    } else {
        // The distance the deceleration carries the content: Σ v·r^k over the milliseconds.
        const double r = effectiveDecelerationRate();
        // At r 0.998 the factor is 499, so a release at 1 point/ms carries the content 499 points.
        target = offset + velocity * r / (1 - r);
    }
    // Clamping keeps the target within the edges, including a page target beyond the last page.
    return std::clamp(target, min, max);
}

double UIScrollView::effectiveDecelerationRate() const {
    // Capping below 1 keeps 1 − r nonzero and the logarithm in settle negative.
    return std::clamp(decelerationRate_, 0.0, 0.999);
}
