/*
 * Lays out, draws and runs an alert box from fixed sizes and the wrapped lines of its title and
 * message. The lines are wrapped afresh each time a position is needed, so messageTop, buttonsTop
 * and boxFrameIn stay in step with the text drawn. loadView makes a view as large as the screen,
 * and layoutActions rebuilds one button view per action and calls placeBox, which shifts the
 * view's bounds origin so the box's top left is the view's (0, 0). Each button's tap recogniser
 * sends the tap message, which runs performAction on the alert.
 */
#include "uikit/UIAlertController.h"

#include "runtime/Process.h"
#include "uikit/Drawing.h"
#include "uikit/TextLines.h"
#include "uikit/UIColor.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIScreen.h"


namespace {

constexpr double kPadding = 20;
// Text is 238 wide, leaving a margin of 16 on each side of the 270-wide box.
constexpr double kTextWidth = UIAlertController::kWidth - 32;
constexpr double kTitleSize = 17, kTitleLineHeight = 22;
constexpr double kMessageSize = 13, kMessageLineHeight = 16;
constexpr double kButtonHeight = 44;
constexpr double kCornerRadius = 13;

std::vector<std::string> titleLines(const std::string& title) {
    return title.empty() ? std::vector<std::string>{} : drawing::wrapText(title, kTextWidth, kTitleSize, true);
}

std::vector<std::string> messageLines(const std::string& message) {
    return message.empty() ? std::vector<std::string>{}
                           : drawing::wrapText(message, kTextWidth, kMessageSize, false);
}

// Two actions stand side by side; any other number, one above the other.
bool sideBySide(std::size_t count) { return count == 2; }

}  // namespace

double UIAlertController::messageTop() const {
    // For example, a one-line title puts the message at 20 + 22 + 2 = 44; with no title it starts
    // at 22.
    return kPadding + titleLines(title_).size() * kTitleLineHeight + 2;
}

double UIAlertController::buttonsTop() const {
    // With the message at 44 and two message lines, buttons start at 44 + 32 + 20 = 96.
    return messageTop() + messageLines(message_).size() * kMessageLineHeight + kPadding;
}

CGRect UIAlertController::boxFrameIn(CGRect windowBounds) const {
    // Two actions share one row, any other count takes one row per action, so no actions give a
    // box that ends at buttonsTop. With buttons at 96, two actions make the box 140 high and three
    // make it 228; in a 320 by 480 window the 140-high box stands at (25, 170).
    const std::size_t rows = sideBySide(actions_.size()) ? 1 : actions_.size();
    const double height = buttonsTop() + rows * kButtonHeight;
    return CGRectMake((windowBounds.size.width - kWidth) / 2, (windowBounds.size.height - height) / 2, kWidth, height);
}

void UIAlertController::loadView() {
    auto view = process().make<UIAlertControllerView>(ref<UIAlertController>());
    view->setFrame(UIScreen::mainScreen(process())->bounds());
    setView(view);
    layoutActions();
}

void UIAlertController::addAction(const Ref<UIAlertAction>& action) {
    if (!action) return;
    actions_.push_back(action);
    if (isViewLoaded()) layoutActions();
}

void UIAlertController::layoutActions() {
    const Ref<UIView> box = view();
    // The subviews are copied because removing changes the list; only action buttons go, so views
    // a caller added stay.
    for (const Ref<UIView>& subview : std::vector<Ref<UIView>>(box->subviews()))
        if (dynamic_cast<UIAlertActionView*>(subview.get())) subview->removeFromSuperview();
    const Ref<UIAlertController> self = ref<UIAlertController>();
    const double top = buttonsTop();
    const bool across = sideBySide(actions_.size());
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Frames are in box coordinates: side by side, the second button starts at x 135.
        const CGRect frame = across ? CGRectMake(i * kWidth / 2, top, kWidth / 2, kButtonHeight)
                                    : CGRectMake(0, top + i * kButtonHeight, kWidth, kButtonHeight);
        box->addSubview(process().make<UIAlertActionView>(frame, self, actions_[i]));
    }
    // Buttons change the box's height, so the box is placed again.
    if (auto alertView = std::dynamic_pointer_cast<UIAlertControllerView>(box)) alertView->placeBox();
}

void UIAlertController::performAction(const Ref<UIAlertAction>& action) {
    const Ref<UIAlertController> self = ref<UIAlertController>();  // outlives its dismissal
    if (const Ref<UIViewController> presenter = presentingViewController())
        presenter->dismissViewControllerAnimated(true);
    if (action && action->handler()) action->handler()(action);
}

void UIAlertControllerView::placeBox() {
    const Ref<UIAlertController> alert = controller();
    if (!alert) return;
    // With the box at (25, 170), the bounds origin becomes (-25, -170), putting the box's corner
    // at the view's (0, 0).
    const CGRect box = alert->boxFrameIn({{0, 0}, bounds().size});
    setBounds({{-box.origin.x, -box.origin.y}, bounds().size});
}

void UIAlertControllerView::drawContent(cairo_t* cr) const {
    const Ref<UIAlertController> alert = controller();
    if (!alert) return;
    const CGRect b = bounds();
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    // The dimming fills the whole bounds, which cover the window whatever their shifted origin.
    cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
    cairo_fill(cr);
    // Only the box's size is used; after placeBox the box stands at (0, 0) in these coordinates.
    const CGRect box{{0, 0}, alert->boxFrameIn({{0, 0}, b.size}).size};
    drawing::roundedRectanglePath(cr, box, kCornerRadius);
    cairo_set_source_rgba(cr, 0.97, 0.97, 0.97, 1);
    cairo_fill(cr);
    const double margin = (UIAlertController::kWidth - kTextWidth) / 2;
    drawing::drawLines(cr, titleLines(alert->title()), margin, kPadding, kTextWidth, kTitleLineHeight,
                       kTitleSize, true, true, nullptr);
    drawing::drawLines(cr, messageLines(alert->message()), margin, alert->messageTop(), kTextWidth,
                       kMessageLineHeight, kMessageSize, false, true, nullptr);
    cairo_restore(cr);
}

void UIAlertActionView::registerMethods(platform::ObjCClass& cls) {
    kActionTapped.define(cls, [](UIAlertActionView& self, const Ref<UIGestureRecognizer>&) {
        // The controller is held weakly, so a tap after it is gone does nothing.
        if (const Ref<UIAlertController> alert = self.controller_.lock()) alert->performAction(self.action_);
    });
}

void UIAlertActionView::awakeInProcess() {
    // The button itself is the tap recogniser's target, with the tap message as its action.
    addGestureRecognizer(
        process().make<UITapGestureRecognizer>(ref<NSObject>(), std::string(kActionTapped.selector)));
}

void UIAlertActionView::drawContent(cairo_t* cr) const {
    const CGRect b = bounds();
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
    // Half-point lines on the top and left edges separate a button from the text above and from
    // its neighbour.
    cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, 0.5);
    cairo_rectangle(cr, b.origin.x, b.origin.y, 0.5, b.size.height);
    cairo_fill(cr);
    const bool destructive = action_->style() == UIAlertActionStyleDestructive;
    // Destructive actions take one colour, every other style another.
    const UIColor color(destructive ? 1.0 : 0.0, destructive ? 0.23 : 0.48, destructive ? 0.19 : 1.0, 1);
    // The title is drawn as one line whose height is the button's, centred across its width, bold
    // only for a cancel action.
    drawing::drawLines(cr, {action_->title()}, b.origin.x, b.origin.y, b.size.width, b.size.height, kTitleSize,
                       action_->style() == UIAlertActionStyleCancel, true, &color);
    cairo_restore(cr);
}
