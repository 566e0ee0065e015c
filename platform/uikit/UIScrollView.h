// Scroll views: the bounds origin is the content offset. An animated offset change moves in
// 60 Hz steps on the device clock, telling the delegate at each step and at the end.
//
// A finger drags the content as if the scroll view's pan recogniser were in the touch's
// chain: the touch's delivery (TouchDispatch.h) hands it the touch and decides when it takes
// the touch as a drag. While dragging, the offset follows the finger (past an edge by half
// the overshoot when it bounces). At the release it settles: a paging scroll view on a page,
// another one where its deceleration would carry it, both within the edges.
#pragma once

#include "uikit/UIView.h"

#include <cstdint>
#include <optional>

class UIScrollView;
class UITouch;

// UIScrollViewDelegate: every method is optional. Velocities are in points per millisecond,
// positive where the offset grows.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(const Ref<UIScrollView>&) {}
    virtual void scrollViewWillBeginDragging(const Ref<UIScrollView>&) {}
    // The delegate may move the target through the pointer.
    virtual void scrollViewWillEndDraggingWithVelocityTargetContentOffset(
        const Ref<UIScrollView>&, CGPoint /*velocity*/, CGPoint* /*targetContentOffset*/) {}
    virtual void scrollViewDidEndDraggingWillDecelerate(const Ref<UIScrollView>&,
                                                        bool /*decelerate*/) {}
    virtual void scrollViewDidEndDecelerating(const Ref<UIScrollView>&) {}
    virtual void scrollViewDidEndScrollingAnimation(const Ref<UIScrollView>&) {}
};

inline constexpr double UIScrollViewDecelerationRateNormal = 0.998;
inline constexpr double UIScrollViewDecelerationRateFast = 0.99;

class UIScrollView : public UIView {
public:
    static constexpr const char* className = "UIScrollView";
    using Super = UIView;

    enum class Axis { horizontal, vertical };

    // How long an animated setContentOffset: takes, and its step.
    static constexpr double kScrollAnimationDuration = 0.3;
    static constexpr double kFrameInterval = 1.0 / 60;
    // How far the finger moves before a scroll view takes the touch as a drag.
    static constexpr double kDragStartDistance = 10;
    // A release faster than this (points per millisecond) turns a paging scroll view to the
    // next page in its direction; a slower one settles on the nearest page.
    static constexpr double kPagingFlickVelocity = 0.5;
    // How long a paging scroll view takes to settle on its page.
    static constexpr double kPagingSettleDuration = 0.3;
    // Without paging, the deceleration lasts until the release velocity would have decayed
    // to 1% at the deceleration rate (2.3 s at the normal rate, 0.46 s at the fast one),
    // within these bounds.
    static constexpr double kMinimumDecelerationDuration = 0.3;
    static constexpr double kMaximumDecelerationDuration = 3;

    explicit UIScrollView(CGRect frame = {});

    CGPoint contentOffset() const { return bounds().origin; }
    // setContentOffset: stops a running animated change and tells the delegate of the move.
    void setContentOffset(CGPoint offset);
    void setContentOffsetAnimated(CGPoint offset, bool animated);

    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size) { contentSize_ = size; }
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(UIEdgeInsets inset) { contentInset_ = inset; }

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    // Per millisecond; a rate outside [0, 0.999] is taken at the nearer end.
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }

    // The delegate is not retained.
    void setDelegate(const Ref<UIScrollViewDelegate>& delegate) { delegate_ = delegate; }

    // A finger is down on it; it drags the content; it moves on after a release.
    bool isTracking() const { return pan_.has_value(); }
    bool isDecelerating() const { return motion_ == Motion::decelerating; }
    // The finger it follows is still down: it takes no second one until that one lifts.
    bool followsFingerDown() const;

    // The edges of the offset: −inset at the start, content + inset − bounds at the end (never
    // below the start).
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;
    // Scroll-enabled, and its content with the insets is longer than its bounds on the axis.
    bool canScrollAlong(Axis axis) const;
    // The axis it would drag along now: the finger has moved kDragStartDistance since it came
    // down, and the scroll view can move along the finger's dominant axis. None otherwise.
    std::optional<Axis> dragAxis() const;

    // The finger, from the touch's delivery. touchBegan stops a deceleration (the catch);
    // beginDragging makes it follow the finger along an axis; touchEnded releases it (a
    // caught scroll view that was not dragged settles from where it stopped).
    void touchBegan(const UITouch& touch);
    void beginDragging(Axis axis);
    void touchMoved(const UITouch& touch);
    void touchEnded(const UITouch& touch);

protected:
    void moveContentTo(CGPoint offset);

private:
    enum class Motion { none, animating, decelerating };
    struct OffsetAnimation {
        CGPoint from, to;
        int steps;
    };
    // One finger on the scroll view. Locations are in the superview's coordinates, which the
    // content's movement leaves alone.
    struct Pan {
        WeakRef<const UITouch> touch;
        CGPoint startLocation;
        CGPoint startOffset;
        bool caught = false;
        std::optional<Axis> axis;
        CGPoint lastLocation;
        double lastTime = 0;
        // The finger's last movement and the time it started from: the release velocity.
        CGPoint lastStep{};
        double lastStepStart = 0;
    };

    void animateOffset(CGPoint offset, double duration, Motion motion);
    void scheduleAnimationStep(std::uint64_t generation, int step);
    void animationStep(std::uint64_t generation, int step);
    void stopAnimation();

    CGPoint fingerLocation(const UITouch& touch) const;
    void followFinger(const Pan& pan);
    void release(const Pan& pan, double releaseTime);
    // Decelerates to a resting offset, telling the delegate when it comes to rest.
    void settle(CGPoint target);
    // Where the offset comes to rest on one axis after a release at `velocity`.
    double restingOffset(Axis axis, double offset, double velocity) const;
    double effectiveDecelerationRate() const;

    CGSize contentSize_{};
    UIEdgeInsets contentInset_{};
    bool pagingEnabled_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool bounces_ = true;
    double decelerationRate_ = UIScrollViewDecelerationRateNormal;
    bool scrollEnabled_ = true;
    WeakRef<UIScrollViewDelegate> delegate_;
    Motion motion_ = Motion::none;
    OffsetAnimation animation_{};
    std::uint64_t animationGeneration_ = 0;
    std::optional<Pan> pan_;
};
