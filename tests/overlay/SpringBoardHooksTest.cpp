// The replacements of SpringBoard's methods that move the side window between its states: the
// home button, applications coming to the front and leaving it, the app switcher, the lock and
// the orientation.
#include "support/JsonNumbers.h"
#include "support/OrientationTransforms.h"
#include "support/SideWindowFixture.h"
#include "support/TestReplacements.h"

#include "GoHome.h"
#include "Overlay.h"
#include "TWWindow.h"

#include "springboard/SBApplication.h"
#include "springboard/SpringBoard.h"
#include "uikit/UIScreen.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::kFixingLine;
using testing_support::kIOS10;
using testing_support::kIOS9;
using testing_support::kMaps;
using testing_support::kNotes;
using testing_support::kSafari;
using testing_support::numbersNear;

// A run line that posts the settings-changed Darwin notification. Each one marks the respring
// notice as pending.
const std::string kSettingsChanged = "darwin com.veskaro.tarnwick-preferences/settingschanged";
// The one alert expected when a pending notice is finally shown.
const json kRespringNotice = {{"header", "Tarnwick"},
                              {"message", "Please respring your device for changes to take full effect"},
                              {"button", "Dismiss"}};

class SpringBoardHooks : public testing_support::SideWindowFixture {
protected:
    // SpringBoard's application object on the device, as seen by the tests.
    Ref<SpringBoard> board() const { return springboard::springBoardApplication(device()); }
    json alerts() const { return inspect()["springboard"]["alerts"]; }
    // The root view's x origin. The tests read it to see that the slide-out has started.
    double rootX() const { return windowState()["rootView"]["frame"][0].get<double>(); }
    // The identifier is quoted so that the empty placeholder pin shows as "" and stays distinct
    // from "(none)" when nothing is pinned.
    std::string hosted() const {
        const json identifier = windowState()["currentHostedBundleIdentifier"];
        return identifier.is_null() ? "(none)" : "\"" + identifier.get<std::string>() + "\"";
    }

    // Traces "front BUNDLE|none: STATE" each time SpringBoard's front display changes, with the
    // state described as it is at that moment.
    void spyOnFrontDisplay(std::function<std::string()> state) {
        // The callback is stored and called at each change, so every trace describes the state at
        // that moment. A later call replaces it.
        frontDisplayState_ = std::move(state);
        // replaceForTest puts the lambda in place of the method and keeps the previous
        // implementation in the slot. The lambda traces first and then forwards to the slot, so
        // the overlay's replacement and SpringBoard's own step still run after the trace.
        testing_support::replaceForTest(
            springBoard().runtime().lookUpClass(SpringBoard::className), SpringBoard::kFrontDisplayDidChange,
            [this](SpringBoard& self, Ref<NSObject> display) {
                // A display that is not an application, such as the home screen, is traced as
                // "none".
                auto* application = dynamic_cast<SBApplication*>(display.get());
                device().trace("front " + (application ? application->bundleIdentifier() : std::string("none")) +
                                         ": " + frontDisplayState_());
                frontDisplayDidChange_(self, display);
            },
            &frontDisplayDidChange_);
    }

    // Traces "willActivate BUNDLE" as the message arrives, before the overlay's replacement
    // and SpringBoard's own step, and "didActivate BUNDLE at x X" with the root view's x origin.
    void spyOnActivation() {
        platform::ObjCClass* application = springBoard().runtime().lookUpClass(SBApplication::className);
        testing_support::replaceForTest(
            application, SBApplication::kWillActivate,
            [this](SBApplication& self) {
                device().trace("willActivate " + self.bundleIdentifier());
                willActivate_(self);
            },
            &willActivate_);
        testing_support::replaceForTest(
            application, SBApplication::kDidActivate,
            [this](SBApplication& self) {
                // Dumping a double through json prints 50 as "50.0", which matches the expected
                // traces.
                device().trace("didActivate " + self.bundleIdentifier() + " at x " + json(rootX()).dump());
                didActivate_(self);
            },
            &didActivate_);
    }

private:
    // The state callback read by the front-display spy each time the front display changes.
    std::function<std::string()> frontDisplayState_;
    // Each slot holds the implementation that was in place before the spy was installed. Calling
    // the slot continues the chain that existed before.
    platform::Slot<SpringBoard, void(Ref<NSObject>)> frontDisplayDidChange_;
    platform::Slot<SBApplication, void()> willActivate_;
    platform::Slot<SBApplication, void()> didActivate_;
};

using HomeButtonHooks = SpringBoardHooks;

// The first press with the window open is swallowed: the window closes and Safari stays in front.
// The second press goes home, and only after that is the pending notice shown.
TEST_F(HomeButtonHooks, APressOnAnOpenWindowOnlyClosesItAndTheNextOneGoesHomeThenShowsTheNotice) {
    // Counts calls to the completion block. Only the simulated press passes one.
    int completions = 0;
    struct Press {
        const char* name;
        const char* deviceLine;
        std::function<void()> press;
        bool hasCompletion;
    };
    const std::vector<Press> presses = {
        {"home on iOS 10 (singlePressUp:)", kIOS10, [this] { run("home"); }, false},
        {"home on iOS 9 (_handleMenuButtonEvent)", kIOS9, [this] { run("home"); }, false},
        {"goHome on iOS 9 (_handleMenuButtonEvent)", kIOS9, [this] { tarnwick::goHome(overlay()); }, false},
        {"_simulateHomeButtonPressWithCompletion:", kIOS10,
         [this, &completions] { board()->_simulateHomeButtonPressWithCompletion([&completions] { ++completions; }); },
         true},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        restartSimulator(true);
        bootUnlocked({p.deviceLine});
        run("launch " + std::string(kSafari));
        pinAndOpen(kMaps);
        // Two settings changes are posted, but the tests expect a single notice.
        run({kSettingsChanged, kSettingsChanged});
        // The alert count is recorded at each front-display change. "0 alerts" when the display
        // turns to none shows that the home move came before the notice.
        spyOnFrontDisplay([this] { return std::to_string(alerts().size()) + " alerts"; });
        // The counter is captured by reference and shared across cases, so it is reset here.
        completions = 0;

        auto from = mark();
        p.press();
        EXPECT_EQ(windowState()["isOpen"], false) << "closed at once";
        run("wait 1");
        // Only "home" is traced, with no front change, so SpringBoard never moved anything.
        EXPECT_EQ(traces(from, {"home", "front"}), "home") << "SpringBoard's own handling never ran";
        EXPECT_EQ(front(), kSafari);
        EXPECT_EQ(alerts(), json::array());
        // The notice stays pending because the swallowed press never reached home.
        EXPECT_TRUE(overlay().hookModule.respringNoticePending);
        EXPECT_EQ(completions, 0);

        from = mark();
        p.press();
        EXPECT_EQ(traces(from, {"home", "front"}), "home|front none: 0 alerts") << "home first, the notice after";
        EXPECT_EQ(alerts(), json::array({kRespringNotice})) << "one notice for two settings changes";
        EXPECT_FALSE(overlay().hookModule.respringNoticePending);
        // The completion runs only for a press that actually goes home.
        EXPECT_EQ(completions, p.hasCompletion ? 1 : 0);

        // After dismissing the notice and bringing Safari back, a third press simply goes home
        // with no alert.
        run({"alert dismiss", "launch " + std::string(kSafari)});
        p.press();
        EXPECT_EQ(front(), std::nullopt);
        EXPECT_EQ(alerts(), json::array()) << "the notice is shown once";
    }
}

// With the window closed, or with no window at all, the very first press goes home and then shows
// the pending notice.
TEST_F(HomeButtonHooks, AClosedWindowOrNoWindowLetsEveryPressGoHomeThenShowsThePendingNotice) {
    struct Case {
        const char* name;
        const char* deviceLine;
        bool window;
        std::function<void()> press;
    };
    const std::vector<Case> cases = {
        {"closed window, home on iOS 10", kIOS10, true, [this] { run("home"); }},
        {"closed window, goHome on iOS 10", kIOS10, true, [this] { tarnwick::goHome(overlay()); }},
        {"no window, home on iOS 9", kIOS9, false, [this] { run("home"); }},
        {"no window, home on iOS 10", kIOS10, false, [this] { run("home"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        // Turning tweakEnabled off boots without a side window, which the next assertion checks so
        // a wrong setup stops the case.
        bootUnlocked({c.deviceLine, std::string("prefs set tweakEnabled bool ") + (c.window ? "YES" : "NO")});
        ASSERT_EQ(sideWindow() != nullptr, c.window);
        if (c.window) pin(kMaps);
        run({kSettingsChanged, kSettingsChanged, "launch " + std::string(kSafari)});
        spyOnFrontDisplay([this] { return std::to_string(alerts().size()) + " alerts"; });

        const auto from = mark();
        c.press();
        EXPECT_EQ(traces(from, {"home", "front"}), "home|front none: 0 alerts");
        EXPECT_EQ(alerts(), json::array({kRespringNotice}));

        run({"alert dismiss", "launch " + std::string(kSafari)});
        c.press();
        EXPECT_EQ(front(), std::nullopt);
        EXPECT_EQ(alerts(), json::array());
    }
}

// Whichever alert class is missing, the home press still goes home, no alert appears, and the
// pending flag is cleared anyway.
TEST_F(HomeButtonHooks, WithoutEitherAlertClassNoNoticeShowsAndNoneStaysDue) {
    for (const bool alertClassMissing : {true, false}) {
        SCOPED_TRACE(alertClassMissing ? "no SBUserNotificationAlert" : "no SBAlertItemsController");
        restartSimulator(true);
        bootUnlocked();
        // What the overlay's lookup of the class by name found: nothing.
        if (alertClassMissing) overlay().hookModule.userNotificationAlertClass = nullptr;
        else overlay().hookModule.alertItemsControllerClass = nullptr;
        // One settings change is posted, then a home press with Safari in front.
        run({kSettingsChanged, "launch " + std::string(kSafari), "home"});
        EXPECT_EQ(front(), std::nullopt) << "the press went home all the same";
        EXPECT_EQ(alerts(), json::array());
        EXPECT_FALSE(overlay().hookModule.respringNoticePending) << "cleared all the same";
    }
}

using ActivationHooks = SpringBoardHooks;

// The spy traces willActivate before the overlay's replacement runs. The trace then shows hosting
// stopped before SpringBoard finishes, and didActivate sees the root view at x 50, the same value
// seen when a slide-out begins.
TEST_F(ActivationHooks, ThePinnedApplicationComingToTheFrontStopsItsHostingAndHidesTheWindowFirst) {
    bootUnlocked();
    pin(kMaps);
    // Lets the pin finish before the spy is installed and the mark taken, so its own traces are
    // left out.
    settle();
    spyOnActivation();
    const auto from = mark();
    run("launch " + std::string(kMaps));
    EXPECT_EQ(traces(from, {"launch", "hosting", "willActivate", "didActivate"}),
              "launch com.apple.Maps|willActivate com.apple.Maps|hosting com.apple.Maps off|"
              "didActivate com.apple.Maps at x 50.0");
    run("wait 1");
    EXPECT_EQ(visibility(), "hidden");
    // Hiding the window does not unpin the application.
    EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], kMaps) << "still pinned";
}

// Another application coming to the front reveals the window only when something is pinned,
// counting the "" placeholder, and the window is not manually hidden.
TEST_F(ActivationHooks, AnotherApplicationComingToTheFrontRevealsWhileSomethingIsPinned) {
    struct Case {
        const char* name;
        std::optional<std::string> pinned;
        bool manuallyHidden;
        const char* visibility;
    };
    for (const Case& c : {Case{"an application pinned", kMaps, false, "shown"},
                          Case{"manually hidden", kMaps, true, "hidden"},
                          Case{"the empty placeholder pinned", "", false, "shown"},
                          Case{"nothing ever pinned", std::nullopt, false, "hidden"}}) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        bootUnlocked();
        if (c.pinned) pin(c.pinned);
        settle();
        // The window is forced hidden after the manual flag is set, so a "shown" result can only
        // come from the launch.
        window().setIsManuallyHidden(c.manuallyHidden);
        hideWindow();
        run({"launch " + std::string(kSafari), "wait 1"});
        EXPECT_EQ(visibility(), c.visibility);
    }
}

// Both the pinned application and another one make the window key when they activate.
TEST_F(ActivationHooks, EveryActivationMakesTheWindowKey) {
    for (const char* bundle : {kSafari, kMaps}) {
        SCOPED_TRACE(bundle);
        restartSimulator(true);
        bootUnlocked();
        pin(kMaps);
        // Another window is made key first, so the later check proves that the activation changed
        // the key window.
        board()->homeScreenWindow()->makeKeyAndVisible();
        ASSERT_NE(UIApplication::keyWindow(springBoard()), window().ref<UIWindow>());
        run("launch " + std::string(bundle));
        EXPECT_EQ(UIApplication::keyWindow(springBoard()), window().ref<UIWindow>());
    }
}

TEST_F(ActivationHooks, ThePinnedApplicationGoingHomeRevealsTheWindowItHid) {
    bootUnlocked();
    pin(kMaps);
    run({"launch " + std::string(kMaps), "wait 1"});
    ASSERT_EQ(visibility(), "hidden");
    run({"home", "wait 1"});
    EXPECT_EQ(visibility(), "shown");
}

// Only the pinned application leaving, with nothing else in front and the window not manually
// hidden, reveals the window.
TEST_F(ActivationHooks, ADeactivationRevealsOnlyForThePinnedApplicationLeavingForTheHomeScreen) {
    struct Case {
        const char* name;
        std::vector<std::string> setUp;
        const char* leaving;
        bool manuallyHidden;
        const char* visibility;
    };
    for (const Case& c : {Case{"the pinned application, home screen", {}, kMaps, false, "shown"},
                          Case{"another application in front", {"launch com.apple.mobilesafari"}, kMaps, false,
                               "hidden"},
                          Case{"another application leaving", {}, kNotes, false, "hidden"},
                          Case{"manually hidden", {}, kMaps, true, "hidden"}}) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        bootUnlocked();
        pin(kMaps);
        settle();
        for (const std::string& line : c.setUp) run(line);
        window().setIsManuallyHidden(c.manuallyHidden);
        hideWindow();
        // The deactivation message is sent directly to the application named in the case, with
        // false as its argument.
        springboard::installedApplication(device(), c.leaving)->willDeactivateForEventsOnly(false);
        run("wait 1");
        EXPECT_EQ(visibility(), c.visibility);
    }
}

using SwitcherHooks = SpringBoardHooks;

// Whether the window is open or closed, showing the switcher closes it, starts the slide-out at
// once and marks the switcher as visible.
TEST_F(SwitcherHooks, ShowingItClosesAndHidesTheWindowOpenOrClosed) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        restartSimulator(true);
        bootUnlocked();
        if (open) pinAndOpen(kMaps);
        else pin(kMaps);
        run("switcher show");
        EXPECT_EQ(windowState()["isOpen"], false);
        EXPECT_EQ(rootX(), 50.0) << "the slide out starts at once";
        EXPECT_TRUE(overlay().hookModule.switcherVisible);
        run("wait 1");
        EXPECT_EQ(visibility(), "hidden");
        // A content offset of zero is where the scroll view rests when the window is closed.
        EXPECT_TRUE(numbersNear(windowState()["scrollView"]["contentOffset"], {0, 0}));
    }
}

TEST_F(SwitcherHooks, DismissingItRevealsTheWindowUnlessManuallyHidden) {
    struct Case {
        const char* name;
        const char* card;
        bool manuallyHidden;
        const char* visibility;
    };
    for (const Case& c : {Case{"to the home screen", "home", false, "shown"},
                          Case{"to an application", kSafari, false, "shown"},
                          Case{"manually hidden", "home", true, "hidden"}}) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        bootUnlocked();
        // The switcher is shown over Safari so the window is already hidden before the manual flag
        // is set.
        run({"launch " + std::string(kSafari), "switcher show", "wait 1"});
        window().setIsManuallyHidden(c.manuallyHidden);
        run({"switcher open " + std::string(c.card), "wait 1"});
        EXPECT_EQ(visibility(), c.visibility);
        EXPECT_FALSE(overlay().hookModule.switcherVisible);
    }
}

// The pinned application's coming to the front hides the window and stops its hosting; the
// dismissal's reveal comes after that hide, and wins.
TEST_F(SwitcherHooks, DismissingItOntoThePinnedApplicationStopsItsHostingAndRevealsAfter) {
    bootUnlocked();
    // Both applications are running, with Safari in front, before Maps is pinned.
    run({"launch " + std::string(kMaps), "launch " + std::string(kSafari)});
    pin(kMaps);
    run({"switcher show", "wait 1"});
    ASSERT_EQ(visibility(), "hidden");
    const auto from = mark();
    run({"switcher open " + std::string(kMaps), "wait 1"});
    EXPECT_EQ(front(), kMaps);
    // Exactly one hosting change is traced: Maps' hosting is stopped.
    EXPECT_EQ(traces(from, {"hosting"}), "hosting com.apple.Maps off");
    EXPECT_EQ(applicationState(kMaps)["hostingRequesters"], json::array());
    // The reveal from the dismissal runs after the activation's hide and leaves the window shown
    // but still closed.
    EXPECT_EQ(visibility(), "shown");
    EXPECT_EQ(windowState()["isOpen"], false);
    EXPECT_FALSE(overlay().hookModule.switcherVisible);
}

// Chosen from the switcher, the pinned application is also the one in front. Opening the
// window onto it and closing it again stops the hosting but leaves it drawing in front.
TEST_F(SwitcherHooks, OpeningAndClosingOverThePinnedApplicationChosenInItLeavesThatApplicationDrawing) {
    bootUnlocked();
    run({"launch " + std::string(kMaps), "launch " + std::string(kSafari)});
    pin(kMaps);
    run({"switcher show", "wait 1", "switcher open " + std::string(kMaps), "wait 1"});
    ASSERT_EQ(front(), kMaps);
    // The first tap opens the window onto Maps; the assertion checks the hosting request that
    // opening adds.
    run({"tap @TWGrabber", "wait 1"});
    ASSERT_EQ(applicationState(kMaps)["hostingRequesters"], json::array({kMaps}));
    run({"tap @TWGrabber", "wait 1"});
    EXPECT_EQ(windowState()["isOpen"], false);
    EXPECT_EQ(front(), kMaps);
    const json maps = applicationState(kMaps);
    EXPECT_EQ(maps["hostingRequesters"], json::array());
    // Maps' scene is not backgrounded, so it keeps drawing in front after the window closes.
    EXPECT_EQ(maps["sceneBackgrounded"], false);
}

TEST_F(SwitcherHooks, RemovingThePinnedApplicationsCardStopsItsHostingAndPinsThePlaceholderFirst) {
    const std::string launchMaps = "launch " + std::string(kMaps), launchSafari = "launch " + std::string(kSafari);
    struct Case {
        const char* name;
        std::vector<std::string> beforePin, afterPin;
        const char* trace;
    };
    for (const Case& c :
         {Case{"another application in front", {launchMaps, launchSafari}, {},
               "hosting com.apple.Maps off|switcher removed com.apple.Maps"},
          // Maps coming to the front stopped its hosting already; SpringBoard's removal ends Maps
          // and so changes the front display, by which time "" is pinned.
          Case{"the pinned application in front", {}, {launchMaps},
               "front none: \"\"|switcher removed com.apple.Maps"}}) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        bootUnlocked();
        for (const std::string& line : c.beforePin) run(line);
        pin(kMaps);
        settle();
        for (const std::string& line : c.afterPin) run(line);
        run("switcher show");
        // The spy is installed after the switcher is shown, so the trace records only the removal
        // and what was hosted at that moment.
        spyOnFrontDisplay([this] { return hosted(); });
        const auto from = mark();
        run("switcher remove " + std::string(kMaps));
        EXPECT_EQ(traces(from, {"hosting", "front", "switcher"}), c.trace);
        const json w = windowState();
        // After the removal the "" placeholder is pinned and the context view hosts nothing.
        EXPECT_EQ(w["currentHostedBundleIdentifier"], "");
        EXPECT_EQ(w["contextView"]["hosts"], nullptr);
    }
}

// Removing the cards of applications that are not pinned leaves the window state identical and
// produces no hosting or launch traces.
TEST_F(SwitcherHooks, RemovingAnotherCardChangesNothing) {
    bootUnlocked();
    pin(kMaps);
    settle();
    run({"launch " + std::string(kNotes), "launch " + std::string(kSafari), "switcher show", "wait 1"});
    const json before = windowState();
    const auto from = mark();
    run({"switcher remove " + std::string(kNotes), "switcher remove " + std::string(kSafari), "wait 1"});
    EXPECT_EQ(windowState(), before);
    EXPECT_EQ(traces(from, {"hosting", "launch"}), "");
}

using LockHooks = SpringBoardHooks;

TEST_F(LockHooks, LockingClosesAnOpenWindowAndUnlockingNeverTouchesIt) {
    bootUnlocked();
    pinAndOpen(kMaps);
    run("lock");
    EXPECT_EQ(windowState()["isOpen"], false) << "closed at once";
    run("wait 1");
    EXPECT_TRUE(numbersNear(windowState()["scrollView"]["contentOffset"], {0, 0}));

    // Locked with the window closed, nothing changes.
    run("unlock");
    // A snapshot of the window state, reassigned before each step that must leave the window
    // unchanged.
    json before = windowState();
    run({"lock", "wait 1"});
    EXPECT_EQ(windowState(), before);

    // Opened under the lock, it stays open when the user unlocks.
    window().open();
    run("wait 1");
    ASSERT_EQ(windowState()["isOpen"], true);
    before = windowState();
    run({"unlock", "wait 1"});
    EXPECT_EQ(windowState(), before);
}

using OrientationHooks = SpringBoardHooks;

// The orientation is reset to unknown before each change, so any value read afterwards must come
// from the front-display change.
TEST_F(OrientationHooks, AFrontDisplayChangeRecordsTheStatusBarOrientation) {
    bootUnlocked();
    run({"launch " + std::string(kSafari), "rotate 3", "wait 2"});
    window().setCurrentOrientation(UIDeviceOrientationUnknown);
    run("home");
    // 1 is the value recorded for SpringBoard on the home screen.
    EXPECT_EQ(windowState()["currentOrientation"], 1) << "SpringBoard's own on the home screen";
    window().setCurrentOrientation(UIDeviceOrientationUnknown);
    run("launch " + std::string(kSafari));
    EXPECT_EQ(windowState()["currentOrientation"], 3) << "Safari's, turned with the device";
}

// Only on iOS 9 does an interface turn set the device orientation to 3, log one fixing line once
// the 0.4 s turn ends, and change the content inset.
TEST_F(OrientationHooks, OnIOS9AnInterfaceTurnSetsTheDeviceOrientationAndLaysOutWhenTheTurnEnds) {
    struct Case {
        const char* deviceLine;
        std::int64_t deviceOrientation;
        long fixes;
        std::vector<double> inset;
    };
    for (const Case& c : {Case{kIOS9, 3, 1, {0, 0, 0, -40}}, Case{kIOS10, 1, 0, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.deviceLine);
        restartSimulator(true);
        bootUnlocked({c.deviceLine});
        pin(kMaps);
        settle();
        // The count before the turn, so only fixes caused by this turn are counted.
        const long fixes = logCount(kFixingLine);
        board()->noteInterfaceOrientationChangedDuration(UIInterfaceOrientationLandscapeRight, 0.4);
        EXPECT_EQ(UIDevice::currentDevice(springBoard())->orientation(), c.deviceOrientation);
        // 0.39 s is just before the 0.4 s turn ends; the next wait takes the total to 0.41 s, just
        // after it.
        run("wait 0.39");
        EXPECT_EQ(logCount(kFixingLine), fixes) << "not before the turn has ended";
        run("wait 0.02");
        EXPECT_EQ(logCount(kFixingLine), fixes + c.fixes);
        EXPECT_TRUE(numbersNear(windowState()["scrollView"]["contentInset"], c.inset));
    }
}

// The method is found on SpringBoard's class itself, with an encoding that returns a six-double
// CGAffineTransform for a 64-bit orientation argument.
TEST_F(OrientationHooks, SpringBoardAnswersTheTransformForAnOrientationToAnySender) {
    bootUnlocked();
    const platform::Method* method =
        springBoard().runtime().lookUpClass(SpringBoard::className)->ownMethod("transformForOrientation:");
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->types, "{CGAffineTransform=dddddd}@:q");
    // The shared helper sends the message for each orientation and checks the transform
    // SpringBoard returns.
    testing_support::expectTransformsForOrientations([this](std::int64_t orientation) {
        return platform::sendMessage<CGAffineTransform, std::int64_t>(*board(), "transformForOrientation:",
                                                                      orientation);
    });
}

}  // namespace
