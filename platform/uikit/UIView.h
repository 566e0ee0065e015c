// Views. Geometry is kept as Core Animation keeps it (bounds, center, transform about the
// centre) and the frame is derived from them. Subviews are stacked in order, lowest first.
#pragma once

#include "core/Geometry.h"
#include "runtime/Object.h"
#include "uikit/CALayer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <cairo.h>

class UIColor;
class UIGestureRecognizer;
class UITouch;
class UIWindow;

namespace platform {
class Process;
}

class UIResponder : public NSObject {
public:
    static constexpr const char* className = "UIResponder";
    using Super = NSObject;
};

// A touch event, as hit-testing is handed one.
class UIEvent : public NSObject {
public:
    static constexpr const char* className = "UIEvent";
    using Super = NSObject;
};

enum UIViewAutoresizing : unsigned {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1 << 0,
    UIViewAutoresizingFlexibleWidth = 1 << 1,
    UIViewAutoresizingFlexibleRightMargin = 1 << 2,
    UIViewAutoresizingFlexibleTopMargin = 1 << 3,
    UIViewAutoresizingFlexibleHeight = 1 << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1 << 5,
};

// What animateWithDuration:delay:options:animations:completion: is told of the animation's
// timing curve. The stand-in runs the animations at once, so no curve changes what it draws.
enum UIViewAnimationOptions : unsigned long {
    UIViewAnimationOptionCurveEaseOut = 2 << 16,
};

enum UIViewContentMode : std::int64_t {
    UIViewContentModeScaleToFill = 0,
    UIViewContentModeScaleAspectFit = 1,
    UIViewContentModeScaleAspectFill = 2,
};

class UIView : public UIResponder {
public:
    static constexpr const char* className = "UIView";
    using Super = UIResponder;

    // initWithFrame:
    explicit UIView(CGRect frame = {});
    ~UIView() override;

    CGRect frame() const;
    void setFrame(CGRect frame);
    CGRect bounds() const { return bounds_; }
    void setBounds(CGRect bounds);
    CGPoint center() const { return center_; }
    void setCenter(CGPoint center);
    CGAffineTransform transform() const { return transform_; }
    void setTransform(CGAffineTransform transform);

    CGFloat alpha() const { return alpha_; }
    void setAlpha(CGFloat alpha) { alpha_ = alpha; }
    // The getter is a message a subclass may answer differently; the layer keeps what
    // setHidden: gave, which is what the screen shows.
    virtual bool isHidden() const { return layer_.hidden; }
    void setHidden(bool hidden) { layer_.hidden = hidden; }
    Ref<UIColor> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Ref<UIColor> color) { backgroundColor_ = std::move(color); }
    bool clipsToBounds() const { return layer_.masksToBounds; }
    void setClipsToBounds(bool clips) { layer_.masksToBounds = clips; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    std::int64_t contentMode() const { return contentMode_; }
    void setContentMode(std::int64_t mode) { contentMode_ = mode; }
    CALayer& layer() { return layer_; }
    const CALayer& layer() const { return layer_; }

    // setNeedsDisplay: nothing to mark, the screen is drawn afresh each time.
    void setNeedsDisplay() {}

    Ref<UIView> superview() const { return superview_.lock(); }
    const std::vector<Ref<UIView>>& subviews() const { return subviews_; }
    // The window at the root of this view's tree, or none.
    Ref<UIWindow> window() const;
    bool isDescendantOfView(const UIView* view) const;

    // Adding a view that is already a subview brings it to the front.
    void addSubview(const Ref<UIView>& view);
    void insertSubviewAtIndex(const Ref<UIView>& view, std::size_t index);
    void insertSubviewBelowSubview(const Ref<UIView>& view, const Ref<UIView>& sibling);
    void bringSubviewToFront(const Ref<UIView>& view);
    void removeFromSuperview();

    // Point conversion between this view's bounds and another view's (none: the window).
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
    // The transform from this view's bounds coordinates to its window's coordinates.
    CGAffineTransform transformToWindow() const;
    // The transform from this view's bounds coordinates to its superview's (for a window: to
    // the coordinates of the screen it stands in).
    CGAffineTransform transformToSuperview() const;

    // Touches: the deepest visible, interactive view containing the point, topmost first.
    virtual Ref<UIView> hitTest(CGPoint point, const Ref<UIEvent>& event);
    virtual bool pointInside(CGPoint point, const Ref<UIEvent>& event) const;

    void addGestureRecognizer(const Ref<UIGestureRecognizer>& recognizer);
    const std::vector<Ref<UIGestureRecognizer>>& gestureRecognizers() const {
        return gestureRecognizers_;
    }

    // Content of the view itself, in its bounds coordinates, after its background and before
    // its subviews. Views that draw something of their own (labels, pictures) override it.
    virtual void drawContent(cairo_t* context) const;

    // animateWithDuration:animations:completion: the block runs at once; the completion runs
    // when the duration has passed on the device clock, always reporting it finished.
    static void animateWithDuration(platform::Process& process, double duration,
                                    const std::function<void()>& animations,
                                    std::function<void(bool)> completion = {});
    static void animateWithDuration(platform::Process& process, double duration, double delay,
                                    unsigned long options, const std::function<void()>& animations,
                                    std::function<void(bool)> completion = {});

protected:
    virtual void layoutSubviews() {}

private:
    void resizeSubviews(CGSize oldSize);
    void autoresize(CGSize oldParentSize, CGSize newParentSize);
    void detach(const Ref<UIView>& view);

    CGRect bounds_{};
    CGPoint center_{};
    // The frame last set, reported as given until the geometry changes otherwise, so that a
    // frame read back after setFrame: carries no rounding from the transform's inverse.
    std::optional<CGRect> frameAsSet_;
    CGAffineTransform transform_{};
    CGFloat alpha_ = 1;
    Ref<UIColor> backgroundColor_;
    bool userInteractionEnabled_ = true;
    unsigned autoresizingMask_ = UIViewAutoresizingNone;
    std::int64_t contentMode_ = UIViewContentModeScaleToFill;
    CALayer layer_;
    WeakRef<UIView> superview_;
    std::vector<Ref<UIView>> subviews_;
    std::vector<Ref<UIGestureRecognizer>> gestureRecognizers_;
};
