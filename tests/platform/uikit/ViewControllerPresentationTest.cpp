// Presenting a view controller over an application's screen: the presented controller loads
// its view, hears that it will appear and later that it will disappear, each as a message a
// library can replace.
#include "support/DeviceFixture.h"
#include "support/TestReplacements.h"

#include "runtime/Message.h"
#include "uikit/UIApplication.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

class ViewControllerPresentation : public testing_support::DeviceFixture {
protected:
    // Notes the three messages as any controller of the process hears them.
    void spyOnViewControllers(platform::Process& process) {
        platform::ObjCClass* cls = process.runtime().lookUpClass(UIViewController::className);
        testing_support::replaceForTest(
            cls, UIViewController::kViewDidLoad,
            [this](UIViewController& self) {
                note("viewDidLoad");
                didLoad_(self);
            },
            &didLoad_);
        testing_support::replaceForTest(
            cls, UIViewController::kViewWillAppear,
            [this](UIViewController& self, bool animated) {
                note("viewWillAppear:" + std::to_string(animated));
                willAppear_(self, animated);
            },
            &willAppear_);
        testing_support::replaceForTest(
            cls, UIViewController::kViewWillDisappear,
            [this](UIViewController& self, bool animated) {
                note("viewWillDisappear:" + std::to_string(animated));
                willDisappear_(self, animated);
            },
            &willDisappear_);
    }
    void note(const std::string& token) { trace += (trace.empty() ? "" : "|") + token; }

    std::string trace;

private:
    platform::Slot<UIViewController, void()> didLoad_;
    platform::Slot<UIViewController, void(bool)> willAppear_;
    platform::Slot<UIViewController, void(bool)> willDisappear_;
};

TEST_F(ViewControllerPresentation, ThePresentedControllerLoadsAppearsOverTheWindowAndLeaves) {
    run({"boot", "launch com.apple.Maps"});
    platform::Process& maps = *device().applicationProcess("com.apple.Maps");
    const Ref<UIWindow> window = UIApplication::keyWindow(maps);
    UIViewController& screen = *window->rootViewController();
    spyOnViewControllers(maps);
    const auto presented = maps.make<UIViewController>();
    const auto another = maps.make<UIViewController>();

    screen.presentViewControllerAnimated(presented, true);
    screen.presentViewControllerAnimated(another, true);
    EXPECT_EQ(trace, "viewDidLoad|viewWillAppear:1") << "one presentation at a time";
    EXPECT_EQ(screen.presentedViewController(), presented);
    EXPECT_EQ(presented->view()->superview(), window);
    EXPECT_EQ(presented->view()->frame(), window->bounds());

    trace.clear();
    screen.dismissViewControllerAnimated(false);
    screen.dismissViewControllerAnimated(false);
    EXPECT_EQ(trace, "viewWillDisappear:0") << "nothing is left to dismiss the second time";
    EXPECT_EQ(presented->view()->superview(), nullptr);
    EXPECT_EQ(screen.presentedViewController(), nullptr);
}

}  // namespace
