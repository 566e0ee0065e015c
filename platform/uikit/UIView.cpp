/*
 * Holds a view's geometry as bounds, center and transform, derives the frame from them, and keeps
 * the subview tree with weak superview links. A change of bounds size autoresizes the subviews and
 * then calls layoutSubviews. Point conversion and hit-testing go through each view's transform to
 * its window, built from transformToSuperview up the chain. Animations apply at once; only the
 * completion waits on the main queue.
 */
#include "uikit/UIView.h"

#include "runtime/Process.h"
#include "uikit/UIColor.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <cmath>

// The frame goes through setFrame here, so any layoutSubviews it triggers is UIView's own, not a
// subclass's.
UIView::UIView(CGRect frame) : layer_(*this) { setFrame(frame); }

UIView::~UIView() = default;

namespace {

// The bounds rectangle around the centre, as the transform maps it.
CGRect centredRect(CGSize size) { return {{-size.width / 2, -size.height / 2}, size}; }

}  // namespace

// For bounds 100×50 at center (60,40) with the identity transform, the centred rect
// (-50,-25,100,50) shifts to a frame at (10,15).
CGRect UIView::frame() const {
    if (frameAsSet_) return *frameAsSet_;
    CGRect r = CGRectApplyAffineTransform(centredRect(bounds_.size), transform_);
    r.origin.x += center_.x;
    r.origin.y += center_.y;
    return r;
}

// The frame is stored last because setCenter and setBounds each clear it when they change
// something.
void UIView::setFrame(CGRect frame) {
    frame = CGRectStandardize(frame);
    setCenter({CGRectGetMidX(frame), CGRectGetMidY(frame)});
    CGSize size = frame.size;
    if (!CGAffineTransformIsIdentity(transform_)) {
        // The size the bounds must have for the transform to show `frame.size`.
        size = CGRectApplyAffineTransform({{0, 0}, size}, CGAffineTransformInvert(transform_)).size;
    }
    setBounds({bounds_.origin, size});
    frameAsSet_ = frame;
}

void UIView::setCenter(CGPoint center) {
    // Only a real change forgets the stored frame, so setting the same center keeps reading back
    // the frame as given.
    if (center != center_) frameAsSet_.reset();
    center_ = center;
}

void UIView::setTransform(CGAffineTransform transform) {
    if (transform != transform_) frameAsSet_.reset();
    transform_ = transform;
}

void UIView::setBounds(CGRect bounds) {
    const CGSize oldSize = bounds_.size;
    bounds_ = bounds;
    // Only a size change resizes subviews and lays out; moving the bounds origin does neither.
    if (oldSize != bounds_.size) {
        frameAsSet_.reset();
        resizeSubviews(oldSize);
        layoutSubviews();
    }
}

void UIView::resizeSubviews(CGSize oldSize) {
    for (const auto& view : subviews_) view->autoresize(oldSize, bounds_.size);
}

// The platform's autoresizing: the flexible parts of each axis share the change in the
// parent's size in proportion to their current lengths.
void UIView::autoresize(CGSize oldParent, CGSize newParent) {
    if (autoresizingMask_ == UIViewAutoresizingNone) return;
    CGRect f = frame();
    // Parent 300→400, origin 100, width 100, flexible left and width: total 200, so origin becomes
    // 150, width 150, and the right margin stays 100.
    auto axis = [](CGFloat& origin, CGFloat& length, CGFloat oldTotal, CGFloat newTotal,
                   bool flexibleStart, bool flexibleLength, bool flexibleEnd) {
        const CGFloat delta = newTotal - oldTotal;
        if (delta == 0 || !(flexibleStart || flexibleLength || flexibleEnd)) return;
        const CGFloat start = origin, end = oldTotal - origin - length;
        const CGFloat total = (flexibleStart ? start : 0) + (flexibleLength ? length : 0) +
                              (flexibleEnd ? end : 0);
        const int parts = flexibleStart + flexibleLength + flexibleEnd;
        auto share = [&](bool flexible, CGFloat part) {
            if (!flexible) return 0.0;
            // If the flexible parts are all zero long, the change is split evenly: a view filling
            // its parent with both margins flexible moves by half.
            return total > 0 ? delta * part / total : delta / parts;
        };
        // A flexible end margin is never set directly: it is what remains once origin and length
        // have moved.
        origin += share(flexibleStart, start);
        length += share(flexibleLength, length);
    };
    const unsigned m = autoresizingMask_;
    axis(f.origin.x, f.size.width, oldParent.width, newParent.width,
         m & UIViewAutoresizingFlexibleLeftMargin, m & UIViewAutoresizingFlexibleWidth,
         m & UIViewAutoresizingFlexibleRightMargin);
    axis(f.origin.y, f.size.height, oldParent.height, newParent.height,
         m & UIViewAutoresizingFlexibleTopMargin, m & UIViewAutoresizingFlexibleHeight,
         m & UIViewAutoresizingFlexibleBottomMargin);
    setFrame(f);
}

// Walks to the root; a tree whose root is not a window has no window.
Ref<UIWindow> UIView::window() const {
    const UIView* root = this;
    while (auto parent = root->superview()) root = parent.get();
    if (auto* window = dynamic_cast<const UIWindow*>(root))
        return std::const_pointer_cast<UIWindow>(window->ref<UIWindow>());
    return nullptr;
}

bool UIView::isDescendantOfView(const UIView* view) const {
    // The walk starts at this view, so a view counts as its own descendant.
    for (const UIView* v = this; v; v = v->superview().get())
        if (v == view) return true;
    return false;
}

void UIView::detach(const Ref<UIView>& view) {
    if (auto parent = view->superview()) {
        auto& siblings = parent->subviews_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), view), siblings.end());
    }
    view->superview_.reset();
}

void UIView::addSubview(const Ref<UIView>& view) {
    insertSubviewAtIndex(view, subviews_.size());
}

void UIView::insertSubviewAtIndex(const Ref<UIView>& view, std::size_t index) {
    if (!view || view.get() == this) return;
    detach(view);
    // Clamped after detaching, since detaching from this same view shortens the list; re-adding a
    // subview thus moves it.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->superview_ = ref<UIView>();
}

void UIView::insertSubviewBelowSubview(const Ref<UIView>& view, const Ref<UIView>& sibling) {
    if (!view) return;
    detach(view);
    // The sibling's index is taken after the view was detached; a sibling not found puts the view
    // on top.
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    insertSubviewAtIndex(view, it == subviews_.end() ? subviews_.size()
                                                     : static_cast<std::size_t>(it - subviews_.begin()));
}

void UIView::bringSubviewToFront(const Ref<UIView>& view) {
    // Only for this view's own subviews; addSubview moves it to the end, which is the top.
    if (view && view->superview().get() == this) addSubview(view);
}

void UIView::removeFromSuperview() {
    if (superview()) detach(ref<UIView>());
}

// Bounds (0,0,100,50), center (60,40), identity transform: point (0,0) goes to (-50,-25), then to
// (10,15) in the parent.
CGAffineTransform UIView::transformToSuperview() const {
    // bounds → centred → transformed → parent coordinates
    return CGAffineTransformConcat(
        CGAffineTransformConcat(
            CGAffineTransformMakeTranslation(-bounds_.origin.x - bounds_.size.width / 2,
                                             -bounds_.origin.y - bounds_.size.height / 2),
            transform_),
        CGAffineTransformMakeTranslation(center_.x, center_.y));
}

CGAffineTransform UIView::transformToWindow() const {
    CGAffineTransform t = CGAffineTransformIdentity;
    for (const UIView* v = this; v; v = v->superview().get()) {
        // A root window stops the walk before its own transform; a tree without a window ends in
        // its root's parent coordinates.
        if (!v->superview() && dynamic_cast<const UIWindow*>(v)) break;  // window coordinates
        t = CGAffineTransformConcat(t, v->transformToSuperview());
    }
    return t;
}

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const {
    const CGPoint inWindow = CGPointApplyAffineTransform(point, transformToWindow());
    if (!view) return inWindow;
    // Both conversions go through window coordinates, inverting the other view's transform to the
    // window.
    return CGPointApplyAffineTransform(inWindow, CGAffineTransformInvert(view->transformToWindow()));
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const {
    const CGPoint inWindow =
        view ? CGPointApplyAffineTransform(point, view->transformToWindow()) : point;
    return CGPointApplyAffineTransform(inWindow, CGAffineTransformInvert(transformToWindow()));
}

bool UIView::pointInside(CGPoint point, const Ref<UIEvent>&) const {
    return CGRectContainsPoint(bounds_, point);
}

Ref<UIView> UIView::hitTest(CGPoint point, const Ref<UIEvent>& event) {
    // Hidden, non-interactive or nearly transparent views take no touches, and neither does their
    // subtree.
    if (isHidden() || !isUserInteractionEnabled() || alpha_ <= 0.01) return nullptr;
    if (!pointInside(point, event)) return nullptr;
    // Last subview first, since it is drawn on top; points outside this view's bounds were already
    // rejected, so a subview's part beyond them is never hit.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const Ref<UIView>& child = *it;
        if (auto hit = child->hitTest(child->convertPointFromView(point, this), event)) return hit;
    }
    return ref<UIView>();
}

void UIView::addGestureRecognizer(const Ref<UIGestureRecognizer>& recognizer) {
    if (!recognizer) return;
    recognizer->attachTo(ref<UIView>());
    gestureRecognizers_.push_back(recognizer);
}

void UIView::drawContent(cairo_t*) const {}

void UIView::animateWithDuration(platform::Process& process, double duration,
                                 const std::function<void()>& animations,
                                 std::function<void(bool)> completion) {
    animateWithDuration(process, duration, 0, 0, animations, std::move(completion));
}

void UIView::animateWithDuration(platform::Process& process, double duration, double delay,
                                 unsigned long, const std::function<void()>& animations,
                                 std::function<void(bool)> completion) {
    if (animations) animations();
    // The animations have already run, so the completion only waits; options are ignored and it
    // always gets true.
    if (completion)
        process.mainQueue().after(delay + duration,
                                  [completion = std::move(completion)] { completion(true); });
}
