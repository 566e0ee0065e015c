#include "uikit/UIScrollView.h"

#include "device/Device.h"
#include "device/Process.h"

#include <algorithm>
#include <cmath>

UIScrollView::UIScrollView(CGRect frame) : UIView(frame) { setClipsToBounds(true); }

UIScrollViewDelegate* UIScrollView::delegate() const { return delegate_.lock().get(); }

void UIScrollView::moveContentTo(CGPoint offset) {
    if (offset == contentOffset()) return;
    setBounds({offset, bounds().size});
    if (auto delegate = delegate_.lock()) delegate->scrollViewDidScroll(ref<UIScrollView>());
}

void UIScrollView::setContentOffset(CGPoint offset) {
    ++animationGeneration_;
    animating_ = false;
    moveContentTo(offset);
}

void UIScrollView::setContentOffsetAnimated(CGPoint offset, bool animated) {
    if (!animated) return setContentOffset(offset);
    const std::uint64_t generation = ++animationGeneration_;
    animating_ = true;
    scheduleAnimationStep(generation, contentOffset(), offset, 1);
}

void UIScrollView::scheduleAnimationStep(std::uint64_t generation, CGPoint from, CGPoint to,
                                         int step) {
    WeakRef<UIScrollView> weak = ref<UIScrollView>();
    process().mainQueue().after(kFrameInterval, [weak, generation, from, to, step] {
        if (auto self = weak.lock()) self->animationStep(generation, from, to, step);
    });
}

// One frame of an animated offset change, eased in and out; the last frame lands exactly on
// the target and tells the delegate that the animation ended.
void UIScrollView::animationStep(std::uint64_t generation, CGPoint from, CGPoint to, int step) {
    if (generation != animationGeneration_) return;
    const int steps = static_cast<int>(std::lround(kScrollAnimationDuration / kFrameInterval));
    if (step >= steps) {
        animating_ = false;
        moveContentTo(to);
        if (auto delegate = delegate_.lock())
            delegate->scrollViewDidEndScrollingAnimation(ref<UIScrollView>());
        return;
    }
    const double eased = 0.5 - 0.5 * std::cos(M_PI * step / steps);
    moveContentTo({from.x + (to.x - from.x) * eased, from.y + (to.y - from.y) * eased});
    scheduleAnimationStep(generation, from, to, step + 1);
}
