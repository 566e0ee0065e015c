// Launching applications suspended or to the front, and what activation does to the front
// application, the scenes and the recent applications.
#include "platform/springboard/SpringBoardFixture.h"
#include "support/TestReplacements.h"

#include "device/Phone.h"
#include "device/apps/AppScreenView.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "springboard/FBScene.h"
#include "springboard/SBAppSwitcherModel.h"
#include "springboard/SBUIController.h"
#include "springboard/ScreenComposition.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace springboard_testing {
namespace {

using Activation = SpringBoardFixture;

// Needs an application that has a main scene; before its first launch mainScene is null.
bool backgrounded(const Ref<SBApplication>& application) {
    return application->mainScene()->isBackgrounded();
}

// Launching suspended starts the process, but the home screen stays in front.
TEST_F(Activation, LaunchSuspendedStartsTheProcessWithoutBringingItToTheFront) {
    boot();
    EXPECT_FALSE(application(kSafari)->isRunning());
    EXPECT_EQ(application(kSafari)->mainScene(), nullptr);

    // A second suspended launch of a running application still returns true.
    EXPECT_TRUE(board()->launchApplicationWithIdentifierSuspended(kSafari, true));
    EXPECT_TRUE(board()->launchApplicationWithIdentifierSuspended(kSafari, true));
    EXPECT_TRUE(application(kSafari)->isRunning());
    EXPECT_TRUE(backgrounded(application(kSafari)));
    EXPECT_EQ(front(), "none");
    // An unknown bundle identifier or no identifier at all makes the launch return false.
    EXPECT_FALSE(board()->launchApplicationWithIdentifierSuspended("com.example.missing", true));
    EXPECT_FALSE(board()->launchApplicationWithIdentifierSuspended(std::nullopt, false));
    // Every call is traced, failed ones included; "suspended" is added only for true, and a
    // missing identifier reads "(null)".
    EXPECT_EQ(deviceTraces(),
              "launch com.apple.mobilesafari suspended|launch com.apple.mobilesafari suspended|"
              "launch com.example.missing suspended|launch (null)");
}

TEST_F(Activation, AnApplicationProcessLinksUIKitAndShowsItsScreenInAKeyWindow) {
    boot();
    board()->launchApplicationWithIdentifierSuspended(kNotes, true);

    // The process SpringBoard started for Notes, looked up by bundle identifier.
    platform::Process* notes = applicationProcess(kNotes);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->executableName(), "Notes");
    // The application's own bundle comes first, followed by UIKit, Foundation and CoreFoundation,
    // in that order.
    EXPECT_EQ(notes->linkedBundles(),
              (std::vector<std::string>{kNotes, "com.apple.UIKit", "com.apple.Foundation",
                                        "com.apple.CoreFoundation"}));
    ASSERT_NE(UIApplication::sharedApplication(*notes), nullptr);
    EXPECT_EQ(UIApplication::sharedApplication(*notes)->displayIdentifier(), kNotes);
    EXPECT_EQ(UIApplication::displayIdentifier(*notes), kNotes);

    // Notes shows exactly one window: the key window at level 0, covering the whole 375 by 667
    // point screen.
    const auto windows = springboard::visibleWindows(*notes);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->isKeyWindow());
    EXPECT_EQ(windows[0]->windowLevel(), 0);
    EXPECT_EQ(windows[0]->frame(), CGRectMake(0, 0, 375, 667));
    // The root view controller's view is the application's screen view and fills the window.
    const Ref<UIView> screen = windows[0]->rootViewController()->view();
    EXPECT_NE(dynamic_cast<apps::AppScreenView*>(screen.get()), nullptr);
    EXPECT_EQ(screen->frame(), CGRectMake(0, 0, 375, 667));
}

// Each hook notes the front application at its own moment, so the trace shows when the front
// changes relative to each call.
TEST_F(Activation, ActivationOrderAndTheScenesBackgroundStates) {
    boot();
    platform::Slot<SBApplication, void()> willActivate, didActivate;
    platform::Slot<SBApplication, void(bool)> willDeactivate;
    platform::Slot<SpringBoard, void(Ref<NSObject>)> frontDisplayDidChange;
    platform::Runtime& runtime = springBoard().runtime();
    platform::ObjCClass* sbApplication = runtime.lookUpClass("SBApplication");
    testing_support::replaceForTest(sbApplication, SBApplication::kWillActivate, [&](SBApplication& app) {
        note("willActivate:" + app.bundleIdentifier() + ":front=" + front());
        willActivate(app);
    }, &willActivate);
    testing_support::replaceForTest(sbApplication, SBApplication::kDidActivate, [&](SBApplication& app) {
        note("didActivate:" + app.bundleIdentifier() + ":front=" + front() +
             (backgrounded(app.ref<SBApplication>()) ? ":background" : ":foreground"));
        didActivate(app);
    }, &didActivate);
    testing_support::replaceForTest(sbApplication, SBApplication::kWillDeactivateForEventsOnly,
                                    [&](SBApplication& app, bool eventsOnly) {
                                        note("willDeactivate:" + app.bundleIdentifier() + ":" +
                                             (eventsOnly ? "YES" : "NO") + ":front=" + front());
                                        willDeactivate(app, eventsOnly);
                                    }, &willDeactivate);
    testing_support::replaceForTest(runtime.lookUpClass("SpringBoard"), SpringBoard::kFrontDisplayDidChange,
                                    [&](SpringBoard& self, Ref<NSObject> display) {
                                        auto* app = dynamic_cast<SBApplication*>(display.get());
                                        note("frontDisplayDidChange:" + (app ? app->bundleIdentifier() : "none"));
                                        frontDisplayDidChange(self, display);
                                    }, &frontDisplayDidChange);

    // Launching to the front: willActivate sees no front application yet, didActivate already sees
    // Safari in front and its scene foreground.
    EXPECT_TRUE(board()->launchApplicationWithIdentifierSuspended(kSafari, false));
    EXPECT_EQ(trace, "willActivate:com.apple.mobilesafari:front=none|"
                     "didActivate:com.apple.mobilesafari:front=com.apple.mobilesafari:foreground|"
                     "frontDisplayDidChange:com.apple.mobilesafari");
    trace.clear();
    // Switching applications runs the new application's will and did before the old one's
    // willDeactivate, with eventsOnly NO, and the front-display change comes last.
    board()->activateApplication(application(kNotes));
    EXPECT_EQ(trace, "willActivate:com.apple.mobilenotes:front=com.apple.mobilesafari|"
                     "didActivate:com.apple.mobilenotes:front=com.apple.mobilenotes:foreground|"
                     "willDeactivate:com.apple.mobilesafari:NO:front=com.apple.mobilenotes|"
                     "frontDisplayDidChange:com.apple.mobilenotes");
    EXPECT_TRUE(backgrounded(application(kSafari)));
    EXPECT_FALSE(backgrounded(application(kNotes)));
    // Activating Notes is not traced as a launch; only Safari's launch appears.
    EXPECT_EQ(deviceTraces(), "launch com.apple.mobilesafari");

    trace.clear();
    // Activating the application already in front sends none of the hooked methods.
    board()->activateApplication(application(kNotes));
    EXPECT_EQ(trace, "") << "the application already in front";
}

TEST_F(Activation, TheFrontApplicationsWindowsTakeThePlaceOfTheHomeScreen) {
    boot();
    const auto homeScreen = springboard::screenWindows(device());
    ASSERT_FALSE(homeScreen.empty());
    // With no application in front, the home screen window comes first in the screen's windows.
    EXPECT_EQ(homeScreen.front(), board()->homeScreenWindow());

    board()->launchApplicationWithIdentifierSuspended(kMaps, false);
    const auto windows = springboard::screenWindows(device());
    const auto maps = springboard::visibleWindows(*applicationProcess(kMaps));
    ASSERT_EQ(maps.size(), 1u);
    // The front application's single window takes the first place, and the home screen window is
    // no longer among the screen's windows.
    EXPECT_EQ(windows.front(), maps.front());
    for (const auto& window : windows)
        EXPECT_NE(window, board()->homeScreenWindow());
    // Every window after the first belongs to SpringBoard and has a window level of 0 or above.
    for (std::size_t i = 1; i < windows.size(); ++i) {
        EXPECT_EQ(&windows[i]->process(), &springBoard());
        EXPECT_GE(windows[i]->windowLevel(), 0);
    }
}

TEST_F(Activation, TheSwitcherModelListsTheApplicationsInFrontMostRecentFirst) {
    boot();
    // Safari comes to the front twice; its second launch moves it to the head of the list with no
    // duplicate.
    for (const char* bundle : {kSafari, kNotes, kMaps, kSafari})
        board()->launchApplicationWithIdentifierSuspended(bundle, false);
    // Music launched suspended never came to the front, so it is left out of the list.
    board()->launchApplicationWithIdentifierSuspended("com.apple.Music", true);
    std::string order;
    // Identifiers are each followed by a space, which explains the trailing space in the expected
    // text.
    for (const auto& item : springBoard().sharedInstance<SBAppSwitcherModel>()->mainSwitcherDisplayItems())
        order += item->displayIdentifier() + " ";
    EXPECT_EQ(order, "com.apple.mobilesafari com.apple.Maps com.apple.mobilenotes ");
    // Filling the model does not show the switcher.
    EXPECT_FALSE(springBoard().sharedInstance<SBUIController>()->isAppSwitcherShowing());
}

TEST_F(Activation, TappingAnIconLaunchesItsApplication) {
    boot();
    const Ref<UIView> home = board()->homeScreenWindow()->rootViewController()->view();
    // The icons follow the wallpaper, in the order of the installed applications.
    const Ref<UIView> notesIcon = home->subviews().at(3);
    ASSERT_FALSE(notesIcon->gestureRecognizers().empty());
    // Firing the first recognizer's action stands in for the tap on the icon.
    notesIcon->gestureRecognizers().front()->sendAction();
    EXPECT_EQ(front(), kNotes);
    // A tap launches to the front, so the trace has no "suspended".
    EXPECT_EQ(deviceTraces(), "launch com.apple.mobilenotes");
}

}  // namespace
}  // namespace springboard_testing
