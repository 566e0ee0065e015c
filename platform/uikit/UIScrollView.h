// Scroll views: the bounds origin is the content offset. An animated offset change moves in
// 60 Hz steps on the device clock, telling the delegate at each step and at the end.
#pragma once

#include "uikit/UIView.h"

#include <cstdint>

class UIScrollView;

// UIScrollViewDelegate: every method is optional.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(const Ref<UIScrollView>&) {}
    virtual void scrollViewWillBeginDragging(const Ref<UIScrollView>&) {}
    virtual void scrollViewWillEndDraggingWithVelocityTargetContentOffset(
        const Ref<UIScrollView>&, CGPoint /*velocity*/, CGPoint* /*targetContentOffset*/) {}
    virtual void scrollViewDidEndDragging(const Ref<UIScrollView>&, bool /*decelerate*/) {}
    virtual void scrollViewDidEndDecelerating(const Ref<UIScrollView>&) {}
    virtual void scrollViewDidEndScrollingAnimation(const Ref<UIScrollView>&) {}
};

inline constexpr double UIScrollViewDecelerationRateNormal = 0.998;
inline constexpr double UIScrollViewDecelerationRateFast = 0.99;

class UIScrollView : public UIView {
public:
    static constexpr const char* className = "UIScrollView";
    using Super = UIView;

    // How long an animated setContentOffset: takes, and its step.
    static constexpr double kScrollAnimationDuration = 0.3;
    static constexpr double kFrameInterval = 1.0 / 60;

    explicit UIScrollView(CGRect frame = {});

    CGPoint contentOffset() const { return bounds().origin; }
    // setContentOffset: stops a running animated change and tells the delegate of the move.
    void setContentOffset(CGPoint offset);
    void setContentOffsetAnimated(CGPoint offset, bool animated);
    bool isScrollAnimating() const { return animating_; }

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
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }

    // The delegate is not retained.
    UIScrollViewDelegate* delegate() const;
    void setDelegate(const Ref<UIScrollViewDelegate>& delegate) { delegate_ = delegate; }
    Ref<UIScrollViewDelegate> delegateRef() const { return delegate_.lock(); }

protected:
    void moveContentTo(CGPoint offset);

private:
    void scheduleAnimationStep(std::uint64_t generation, CGPoint from, CGPoint to, int step);
    void animationStep(std::uint64_t generation, CGPoint from, CGPoint to, int step);

    CGSize contentSize_{};
    UIEdgeInsets contentInset_{};
    bool pagingEnabled_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool bounces_ = true;
    double decelerationRate_ = UIScrollViewDecelerationRateNormal;
    bool scrollEnabled_ = true;
    WeakRef<UIScrollViewDelegate> delegate_;
    bool animating_ = false;
    std::uint64_t animationGeneration_ = 0;
};
