/*
 * A navigation controller: a stack of view controllers whose top controller's view fills the area
 * below a bar. The bar draws its background and the top controller's title and holds a back button
 * and a right button. Pushing and popping change the stack and the parent links, then show() swaps
 * the leaving view for the coming one below the bar. The buttons work out their titles from the
 * controller each time they are drawn or hit-tested, so a button appears only when there is a
 * controller to go back to or a right item. A tap on a button either pops or sends the right
 * item's action.
 */
#include "uikit/UINavigationController.h"

#include "runtime/Process.h"
#include "uikit/Drawing.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"

#include <algorithm>

namespace {

// The bar's items sit below a 20-point status strip at its top.
constexpr double kStatusBarHeight = 20;
constexpr double kItemHeight = UINavigationController::kBarHeight - kStatusBarHeight;
constexpr double kButtonWidth = 120;
constexpr double kMargin = 8;
constexpr double kTitleSize = 17;
constexpr double kTitleGap = 8;

// Measures the advance width with the same face and size the title is drawn in. The save and
// restore leave the caller's font settings unchanged.
double titleWidth(cairo_t* cr, const std::string& text) {
    cairo_save(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kTitleSize);
    const cairo_text_extents_t extents = drawing::textExtents(cr, text);
    cairo_restore(cr);
    return extents.x_advance;
}

// The area below the bar. Its height is clamped at 0 when the view is shorter than the bar.
CGRect contentFrame(CGRect bounds) {
    return CGRectMake(0, UINavigationController::kBarHeight, bounds.size.width,
                      std::max(0.0, bounds.size.height - UINavigationController::kBarHeight));
}

}  // namespace

void UINavigationController::loadView() {
    // The root view is sized to the main screen and stretches in both directions.
    auto view = process().make<UIView>(UIScreen::mainScreen(process())->bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view->setBackgroundColor(UIColor::whiteColor(process()));
    // The bar spans the full width at kBarHeight and is given its controller.
    bar_ = process().make<UINavigationBar>(CGRectMake(0, 0, view->bounds().size.width, kBarHeight),
                                           ref<UINavigationController>());
    bar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    view->addSubview(bar_);
    setView(view);
    // A controller pushed before the view loaded is shown now, since show() does nothing until
    // then.
    if (auto top = topViewController()) show(nullptr, top, false);
}

Ref<UINavigationBar> UINavigationController::navigationBar() {
    // Called for its side effect: loading the view is what creates the bar.
    view();
    return bar_;
}

void UINavigationController::show(const Ref<UIViewController>& leaving, const Ref<UIViewController>& coming,
                                  bool animated) {
    if (!isViewLoaded()) return;  // the top controller shows when the view loads
    if (leaving) {
        leaving->viewWillDisappear(animated);
        // viewWillDisappear is always called, but only a loaded view is removed.
        if (leaving->isViewLoaded()) leaving->view()->removeFromSuperview();
    }
    const Ref<UIView> content = coming->view();
    coming->viewWillAppear(animated);
    // The content fills the area below the bar and stretches with it.
    content->setFrame(contentFrame(view()->bounds()));
    content->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Inserted below the bar so the bar stays on top.
    view()->insertSubviewBelowSubview(content, bar_);
}

void UINavigationController::pushViewControllerAnimated(const Ref<UIViewController>& controller, bool animated) {
    if (!controller) return;
    // Taken before the push: the old top, or null for the first controller, in which case show()
    // removes nothing.
    const Ref<UIViewController> leaving = topViewController();
    controller->setParentViewController(ref<UIViewController>());
    stack_.push_back(controller);
    show(leaving, controller, animated);
}

Ref<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
    // The root is never popped: with fewer than two controllers, this returns null.
    if (stack_.size() < 2) return nullptr;
    const Ref<UIViewController> leaving = stack_.back();
    stack_.pop_back();
    show(leaving, stack_.back(), animated);
    // The parent is cleared only after show(), so the leaving controller still has its parent
    // during viewWillDisappear.
    leaving->setParentViewController(nullptr);
    return leaving;
}

void UINavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.size() < 2) return;
    const Ref<UIViewController> leaving = stack_.back();
    // Every controller above the root loses its parent, but only the old top is told it disappears
    // and has its view removed.
    for (std::size_t i = 1; i < stack_.size(); ++i) stack_[i]->setParentViewController(nullptr);
    stack_.resize(1);
    show(leaving, stack_.front(), animated);
}

std::optional<std::string> UINavigationController::backTitle() {
    if (stack_.size() < 2) return std::nullopt;
    // The title of the controller below the top. For example, the stack [Inbox, Message] gives
    // "Inbox", and an untitled one gives "Back".
    const std::string& previous = stack_[stack_.size() - 2]->navigationItem()->title();
    return previous.empty() ? "Back" : previous;
}

// The bar makes its buttons here: back at the left margin and right at the right margin, both
// below the status strip.
void UINavigationBar::awakeInProcess() {
    const Ref<UINavigationController> owner = controller();
    const double width = bounds().size.width;
    backButton_ = process().make<UINavigationButton>(
        CGRectMake(kMargin, kStatusBarHeight, kButtonWidth, kItemHeight), owner, UINavigationButton::Role::back);
    rightButton_ = process().make<UINavigationButton>(
        CGRectMake(width - kMargin - kButtonWidth, kStatusBarHeight, kButtonWidth, kItemHeight), owner,
        UINavigationButton::Role::right);
    addSubview(backButton_);
    addSubview(rightButton_);
}

void UINavigationBar::layoutSubviews() {
    // Only the right button moves when the bar resizes; the back button stays anchored at the left
    // margin.
    if (rightButton_)
        rightButton_->setFrame(
            CGRectMake(bounds().size.width - kMargin - kButtonWidth, kStatusBarHeight, kButtonWidth, kItemHeight));
}

void UINavigationBar::drawContent(cairo_t* cr) const {
    const CGRect b = bounds();
    cairo_save(cr);
    // A light gray fill, then a 0.5-point dark line along the bottom edge.
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
    cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_rectangle(cr, b.origin.x, b.origin.y + b.size.height - 0.5, b.size.width, 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
    const Ref<UINavigationController> owner = controller();
    const Ref<UIViewController> top = owner ? owner->topViewController() : nullptr;
    if (!top) return;
    // The title stands centred on the bar where it clears the buttons' titles, else as near the
    // centre as the room between them allows, and shrinks only when that room is too narrow.
    const std::string& title = top->navigationItem()->title();
    // The width of a button's current title, or 0 when it has none.
    const auto buttonWidth = [cr](const Ref<UIView>& view) {
        const auto* button = dynamic_cast<const UINavigationButton*>(view.get());
        const auto text = button ? button->title() : std::nullopt;
        return text ? titleWidth(cr, *text) : 0.0;
    };
    const double left = kMargin + buttonWidth(backButton_) + kTitleGap;
    const double right = b.size.width - kMargin - buttonWidth(rightButton_) - kTitleGap;
    const double room = std::max(0.0, right - left);
    const double width = titleWidth(cr, title);
    // For example, on a 320-wide bar with no titled buttons, left is 16 and right is 304, so room
    // is 288. A 150-wide title keeps size 17 and starts at x = 85, centred. If the back title is
    // 100 wide, left becomes 116 and the title moves to 116. A 300-wide title shrinks to 17 × 288
    // / 300 ≈ 16.3.
    const double size = width > room ? kTitleSize * room / width : kTitleSize;
    const double shown = std::min(width, room);
    const double x = std::clamp((b.size.width - shown) / 2, left, std::max(left, right - shown));
    drawing::drawText(cr, title, CGRectMake(x, kStatusBarHeight, shown, kItemHeight), size, nullptr,
                      NSTextAlignmentCenter);
}

void UINavigationButton::registerMethods(platform::ObjCClass& cls) {
    // The tap's action. Back pops the stack, and the right button forwards to the top controller's
    // right item. A button with no title does nothing.
    kButtonTapped.define(cls, [](UINavigationButton& self, const Ref<UIGestureRecognizer>&) {
        const Ref<UINavigationController> owner = self.controller_.lock();
        if (!owner || !self.title()) return;
        if (self.role_ == Role::back) owner->popViewControllerAnimated(true);
        else if (const Ref<UIBarButtonItem> item = self.rightItem()) item->sendAction();
    });
}

void UINavigationButton::awakeInProcess() {
    // The button is the target of its own tap recogniser, and the action is the selector
    // registered above.
    addGestureRecognizer(
        process().make<UITapGestureRecognizer>(ref<NSObject>(), std::string(kButtonTapped.selector)));
}

Ref<UIBarButtonItem> UINavigationButton::rightItem() const {
    const Ref<UINavigationController> owner = controller_.lock();
    const Ref<UIViewController> top = owner ? owner->topViewController() : nullptr;
    return top ? top->navigationItem()->rightBarButtonItem() : nullptr;
}

std::optional<std::string> UINavigationButton::title() const {
    // The right button's title is the top controller's right item's title, or none when there is
    // no item.
    if (role_ == Role::right) {
        const Ref<UIBarButtonItem> item = rightItem();
        return item ? std::optional<std::string>(item->title()) : std::nullopt;
    }
    const Ref<UINavigationController> owner = controller_.lock();
    const auto back = owner ? owner->backTitle() : std::nullopt;
    // The back title is prefixed with ‹ and a space, and is none at the root.
    return back ? std::optional<std::string>("\u2039 " + *back) : std::nullopt;
}

bool UINavigationButton::pointInside(CGPoint point, const Ref<UIEvent>& event) const {
    // A button without a title takes no touches.
    return title() && UIView::pointInside(point, event);
}

void UINavigationButton::drawContent(cairo_t* cr) const {
    const auto text = title();
    if (!text) return;
    // The tint colour lives on the stack and is passed by pointer, so no process allocation is
    // needed.
    const UIColor tint(0.0, 0.48, 1.0, 1);
    drawing::drawText(cr, *text, bounds(), kTitleSize, &tint,
                      role_ == Role::back ? NSTextAlignmentLeft : NSTextAlignmentRight);
}
