// Alerts over an application's window: the box in the middle with what is added to the
// alert's view inside it, and an action's tap that dismisses the alert before its handler.
#include "support/DeviceFixture.h"

#include "device/Phone.h"
#include "device/Touchscreen.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

namespace {

class AlertController : public testing_support::DeviceFixture {
protected:
    // Boots, unlocks, dismisses an alert and launches the notes app in that order, then uses the
    // key window's root view controller as the screen that alerts are presented over.
    void SetUp() override {
        run({"boot", "unlock", "alert dismiss", "launch com.apple.mobilenotes"});
        app = device().applicationProcess("com.apple.mobilenotes");
        screen = UIApplication::keyWindow(*app)->rootViewController();
    }
    void tap(const UIView& view) {
        const CGRect b = view.bounds();
        // Converts the view's centre to window coordinates, so bounds of 0,0,135,44 tap at (67.5,
        // 22) before conversion. runUntilIdle lets the touch's effects finish before the test
        // checks them.
        simulator_->touchscreen("tap").tap(view.convertPointToView({CGRectGetMidX(b), CGRectGetMidY(b)}, nullptr));
        device().runUntilIdle();
    }
    UIAlertActionView& button(UIAlertController& alert, const std::string& title) {
        // Searches only the direct subviews of the alert's view and returns the first action view
        // with that title. A title with no button throws.
        for (const auto& subview : alert.view()->subviews())
            if (auto* found = dynamic_cast<UIAlertActionView*>(subview.get()); found && found->action()->title() == title)
                return *found;
        throw std::logic_error("no button " + title);
    }

    platform::Process* app = nullptr;
    Ref<UIViewController> screen;
};

TEST_F(AlertController, TheBoxStandsInTheMiddleWithWhatIsAddedToTheViewInside) {
    auto alert = app->make<UIAlertController>("Title", "Message", UIAlertControllerStyleAlert);
    auto textView = app->make<UITextView>(CGRectMake(10, 20, 250, 30));
    alert->view()->addSubview(textView);
    alert->addAction(app->make<UIAlertAction>("One", UIAlertActionStyleDefault, nullptr));
    alert->addAction(app->make<UIAlertAction>("Two", UIAlertActionStyleCancel, nullptr));
    screen->presentViewControllerAnimated(alert, true);

    // The box is computed against the window's bounds, which the checks below expect to be 375 by
    // 667.
    const CGRect box = alert->boxFrameIn(screen->view()->window()->bounds());
    EXPECT_DOUBLE_EQ(CGRectGetMidX(box), 375 / 2.0);
    EXPECT_DOUBLE_EQ(CGRectGetMidY(box), 667 / 2.0);
    EXPECT_EQ(textView->convertPointToView({0, 0}, nullptr), (CGPoint{box.origin.x + 10, box.origin.y + 20}));
    // The frame is in the alert view's own coordinates, since the buttons are its direct subviews.
    EXPECT_EQ(button(*alert, "Two").frame(), CGRectMake(135, alert->buttonsTop(), 135, 44));
}

TEST_F(AlertController, AnActionsTapDismissesTheAlertAndThenRunsItsHandler) {
    std::string trace;
    auto alert = app->make<UIAlertController>("Title", "Message", UIAlertControllerStyleAlert);
    alert->addAction(app->make<UIAlertAction>("Go", UIAlertActionStyleDefault, [&](const Ref<UIAlertAction>& action) {
        // Checks presentedViewController when the handler runs, so the trace shows whether
        // dismissal came first.
        trace += action->title() + (screen->presentedViewController() ? " while shown" : " after dismissal");
    }));
    bool presented = false;
    screen->presentViewControllerAnimated(alert, true, [&] { presented = true; });
    device().runUntilIdle();
    // runUntilIdle alone does not finish the animated presentation. Only advancing the clock by
    // the transition duration runs the completion.
    EXPECT_FALSE(presented);
    device().advance(UIViewController::kTransitionDuration);
    EXPECT_TRUE(presented);

    tap(button(*alert, "Go"));
    EXPECT_EQ(trace, "Go after dismissal");
    // Once dismissed, the alert's view is no longer in a window.
    EXPECT_FALSE(alert->view()->window());
}

TEST_F(AlertController, OneTextViewOfAWindowHasTheKeyboardAtATime) {
    auto first = app->make<UITextView>(CGRectMake(0, 0, 100, 40));
    auto second = app->make<UITextView>(CGRectMake(0, 50, 100, 40));
    auto away = app->make<UITextView>(CGRectMake(0, 0, 100, 40));
    screen->view()->addSubview(first);
    screen->view()->addSubview(second);
    EXPECT_FALSE(away->becomeFirstResponder()) << "a view in no window cannot take the keyboard";
    EXPECT_TRUE(first->becomeFirstResponder());
    EXPECT_TRUE(second->becomeFirstResponder());
    EXPECT_FALSE(first->isFirstResponder());
    // Taking the keyboard moved it from first to second, so the window reports just one text view.
    EXPECT_EQ(firstResponderTextView(screen->view()->window()), second);
}

}  // namespace
