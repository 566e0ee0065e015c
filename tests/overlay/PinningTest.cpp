// Pinning an application into the side window, and the window's answers to the platform's
// autorotation questions.
#include "support/JsonNumbers.h"
#include "support/SideWindowFixture.h"

#include "TWGrabber.h"
#include "TWWindow.h"

#include "springboard/ScreenComposition.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using nlohmann::json;
using testing_support::kFixingLine;
using testing_support::kMaps;
using testing_support::kNoBundleLine;
using testing_support::kNotes;
using testing_support::kSafari;
using testing_support::kScaleFrom375;
using testing_support::numbersNear;

// Log lines matched by logCount; the tests count how often each is written.
const std::string kWrongOrientationLine =
    "[Tarnwick10: TWWindow:524] ERROR: WRONG ORIENTATION UPDATE UPDATE UPDATE";
const std::string kFinishedLine = "[Tarnwick10: TWWindow:266] INFO: FINISHED CALLED!!";

class Pinning : public testing_support::SideWindowFixture {
protected:
    // The grabber shows an icon when its image view holds an image.
    bool grabberShowsAnIcon() const { return window().grabber()->iconImageView()->image() != nullptr; }
};

TEST_F(Pinning, AnOutOfDateOrientationIsCaughtUpOnceAndThePinGoesOnTurned) {
    bootUnlocked();
    // The device turns to orientation 3 with nothing pinned.
    run({"rotate 3", "wait 2"});
    ASSERT_EQ(windowState()["currentOrientation"], 1) << "nothing pinned: nothing followed the device yet";
    const auto from = mark();
    pin(kMaps);

    // The pin finds the window's orientation out of date and writes the error line exactly once.
    EXPECT_EQ(logCount(kWrongOrientationLine), 1);
    const json w = windowState();
    EXPECT_EQ(w["currentOrientation"], 3);
    // Only launch and darwin traces are compared: one launch of Maps, then the landscape-right
    // notice.
    EXPECT_EQ(traces(from, {"launch", "darwin"}),
              "launch com.apple.Maps suspended|darwin com.apple.MapsTWLandscapeRightRotate")
        << "one host-view request and one notice";
    EXPECT_EQ(w["contextView"]["hosts"], kMaps);
    EXPECT_TRUE(numbersNear(w["contextView"]["transform"], {0, kScaleFrom375, -kScaleFrom375, 0, 0, 0}, 1e-9))
        << "scaled, then turned by +π/2";
    // Both coordinates of the turned display's origin are 0.
    EXPECT_EQ(w["contextView"]["frame"][0], 0.0) << "the turned display starts at the container's corner";
    EXPECT_EQ(w["contextView"]["frame"][1], 0.0);
    EXPECT_TRUE(grabberShowsAnIcon());
}

TEST_F(Pinning, FaceUpPostsNoNoticeAndOnlyScales) {
    bootUnlocked();
    run("rotate 5");
    // The first pin catches the window up to face up (5).
    pin(kMaps);
    ASSERT_EQ(windowState()["currentOrientation"], 5);
    const auto from = mark();
    // The second pin finds the orientation current, writes no error line and posts no notice,
    // since face up has none.
    pin(kMaps);
    EXPECT_EQ(logCount(kWrongOrientationLine), 1) << "only the first pin found the orientation out of date";
    EXPECT_EQ(traces(from, {"launch", "darwin"}), "launch com.apple.Maps suspended");
    // The transform is the scale alone, with no rotation.
    EXPECT_TRUE(numbersNear(windowState()["contextView"]["transform"], {kScaleFrom375, 0, 0, kScaleFrom375, 0, 0}, 1e-9));
}

TEST_F(Pinning, AnotherApplicationStopsTheFirstBeforeItsHostViewIsAsked) {
    bootUnlocked();
    pin(kNotes);
    const auto from = mark();
    pin(kSafari);
    // The old application's hosting goes off before the new one is launched and its hosting turned
    // on.
    EXPECT_EQ(traces(from),
              "hosting com.apple.mobilenotes off|launch com.apple.mobilesafari suspended|"
              "hosting com.apple.mobilesafari on");
    EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], kSafari);
    EXPECT_EQ(windowState()["contextView"]["hosts"], kSafari);
}

TEST_F(Pinning, TheSameApplicationAgainIsHostedAgainWithoutAStop) {
    bootUnlocked();
    pin(kSafari);
    const Ref<UIView> first = window().contextView();
    const auto from = mark();
    pin(kSafari);
    // Though hosting traces are included, none appears: pinning the same application again neither
    // stops it nor turns its hosting on anew; it only launches again and posts the notice.
    EXPECT_EQ(traces(from, {"launch", "hosting", "darwin"}),
              "launch com.apple.mobilesafari suspended|darwin com.apple.mobilesafariTWPortraitRotate");
    EXPECT_EQ(window().contextView(), first) << "the provider hands out the same host view";
    // The reused host view stays inside the application container.
    EXPECT_EQ(window().contextView()->superview(), window().applicationContainerView());
}

TEST_F(Pinning, ThePlaceholderTwiceStacksTwoEmptyViewsAndClearsTheIcon) {
    bootUnlocked();
    pin(kMaps);
    ASSERT_TRUE(grabberShowsAnIcon());
    const Ref<UIView> container = window().applicationContainerView();
    // The container's subview count before the placeholders are added.
    const std::size_t before = container->subviews().size();

    pin("");
    const Ref<UIView> first = window().contextView();
    const auto from = mark();
    pin("");
    const Ref<UIView> second = window().contextView();

    EXPECT_EQ(traces(from, {"launch", "hosting", "darwin"}), "") << "stopping \"\" changes nothing";
    EXPECT_NE(first, second);
    // Each placeholder adds a view and none is removed, so the count grows by two.
    EXPECT_EQ(container->subviews().size(), before + 2);
    EXPECT_EQ(container->subviews().back(), second) << "the new placeholder is on top";
    const json w = windowState();
    EXPECT_EQ(w["currentHostedBundleIdentifier"], "");
    EXPECT_EQ(w["contextView"]["hosts"], nullptr);
    // The placeholder spans a 375 × 667 display scaled by kScaleFrom375.
    EXPECT_TRUE(numbersNear(w["contextView"]["frame"], {0, 0, 375 * kScaleFrom375, 667 * kScaleFrom375}));
    EXPECT_FALSE(grabberShowsAnIcon());
    // The icon is cleared and the badge text is emptied.
    EXPECT_EQ(w["grabber"]["badge"]["text"], "");
}

TEST_F(Pinning, APinAfterEnterFullScreenOnAClosedWindowShowsTheDisplayUnscaled) {
    bootUnlocked();
    pin(kMaps);
    // Entering full screen on the closed window leaves the next pin showing Maps at identity
    // transform and full 375 × 667 size.
    window().enterFullScreen();
    pin(kMaps);
    json w = windowState();
    EXPECT_EQ(w["isOpen"], false);
    EXPECT_TRUE(numbersNear(w["contextView"]["transform"], {1, 0, 0, 1, 0, 0}, 1e-9));
    EXPECT_TRUE(numbersNear(w["contextView"]["frame"], {0, 0, 375, 667}));
    // Opening computes the scale again, and its pins show the display scaled once more.
    run({"tap @TWGrabber", "wait 1"});
    w = windowState();
    EXPECT_TRUE(numbersNear(w["contextView"]["transform"], {kScaleFrom375, 0, 0, kScaleFrom375, 0, 0}, 1e-9));
}

TEST_F(Pinning, NoIdentifierWritesOnlyTheErrorLine) {
    bootUnlocked();
    pin(kMaps);
    // The state is snapshotted after the Maps pin so the missing identifier is checked to change
    // nothing at all.
    const json before = inspect();
    const auto from = mark();
    pin(std::nullopt);
    EXPECT_EQ(inspect(), before);
    EXPECT_EQ(logCount(kNoBundleLine), 1);
    // No launch, hosting, home or darwin trace appears; the error line is the only effect.
    EXPECT_EQ(traces(from, {"launch", "hosting", "home", "darwin"}), "");
}

TEST_F(Pinning, AnUnknownApplicationIsRecordedWithNoViewButTheNoticeGoesOut) {
    bootUnlocked();
    const auto from = mark();
    pin("com.example.unknown");
    const json w = windowState();
    // The unknown identifier is still recorded as hosted, though no view is made for it.
    EXPECT_EQ(w["currentHostedBundleIdentifier"], "com.example.unknown");
    EXPECT_EQ(w["contextView"], nullptr);
    // The rotation notice goes out under the unknown identifier anyway.
    EXPECT_EQ(traces(from, {"darwin"}), "darwin com.example.unknownTWPortraitRotate");
    EXPECT_EQ(w["grabber"]["badge"]["text"], "");
}

// The rotation follow-up, one second after SpringBoard asks the window whether it may turn.
class AutorotationFollowUp : public Pinning {};

TEST_F(AutorotationFollowUp, TheSameOrientationWhileOpenKeepsItOpenAndLaysOutOnly) {
    bootUnlocked();
    pinAndOpen(kMaps);
    // The count of layout lines before the rotation, as the baseline for the follow-up.
    const long fixes = logCount(kFixingLine);
    const auto from = mark();
    // Rotating to the current orientation and waiting 0.9 seconds stays short of the one-second
    // follow-up.
    run({"rotate 1", "wait 0.9"});
    EXPECT_EQ(windowState()["isOpen"], true);
    EXPECT_EQ(logCount(kFixingLine), fixes) << "not before the second has passed";
    // 0.9 + 0.2 = 1.1 seconds, past the follow-up, which lays out once.
    run("wait 0.2");
    EXPECT_EQ(logCount(kFixingLine), fixes + 1);
    EXPECT_EQ(windowState()["isOpen"], true);
    EXPECT_EQ(traces(from), "") << "an open window is not pinned again";
}

// With an application in front, which turns with the device: on the home screen of a phone,
// SpringBoard's own interface stays portrait, and the rotation the in-app client reports back
// would lay the window out for portrait again.
TEST_F(AutorotationFollowUp, ANewOrientationWhileOpenClosesAtOnceAndRepinsTheHostedApplicationLater) {
    bootUnlocked();
    run("launch " + std::string(kSafari));
    pinAndOpen(kMaps);
    // A new orientation closes the window without waiting for the follow-up.
    run("rotate 3");
    EXPECT_EQ(windowState()["isOpen"], false) << "closed at once";
    run("wait 0.5");
    // At rest closed, the hosting stopped.
    ASSERT_EQ(windowState()["currentHostedBundleIdentifier"], kMaps);
    const auto from = mark();
    const long fixes = logCount(kFixingLine);
    // 0.5 + 0.6 = 1.1 seconds after the rotation, past the one-second follow-up.
    run("wait 0.6");
    EXPECT_EQ(logCount(kFixingLine), fixes + 1);
    // The follow-up launches Maps, turns its hosting on, posts the landscape-right notice and
    // turns the hosting off again, in that order.
    EXPECT_EQ(traces(from, {"launch", "hosting", "darwin"}),
              "launch com.apple.Maps suspended|hosting com.apple.Maps on|"
              "darwin com.apple.MapsTWLandscapeRightRotate|hosting com.apple.Maps off")
        << "pinned again for the new orientation's notice, then stopped at once";
    const json w = windowState();
    EXPECT_EQ(w["isOpen"], false);
    EXPECT_EQ(w["currentOrientation"], 3);
    // The closed window's scroll view ends with a bottom inset of -40.
    EXPECT_TRUE(numbersNear(w["scrollView"]["contentInset"], {0, 0, 0, -40}));
}

TEST_F(AutorotationFollowUp, PinsOrStopsNothingWhereTheHostedApplicationMatchesTheFront) {
    struct Case {
        const char* name;
        std::optional<std::string> pinned;
        std::optional<std::string> launched;
    };
    // Both cases leave nothing to do: the hosted application is the one in front, or nothing is
    // pinned and the home screen is in front.
    for (const Case& c : {Case{"the hosted application in front", kMaps, kMaps},
                          Case{"the home screen with nothing pinned", std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        bootUnlocked();
        if (c.pinned) pin(c.pinned);
        if (c.launched) run("launch " + *c.launched);
        const json before = inspect()["springboard"]["applications"];
        const auto from = mark();
        // 1.5 seconds is past the one-second follow-up.
        run({"rotate 3", "wait 1.5"});
        EXPECT_EQ(traces(from, {"launch", "hosting"}), "");
        // The applications' state from SpringBoard is unchanged after the rotation.
        EXPECT_EQ(inspect()["springboard"]["applications"], before) << "the application keeps drawing";
        EXPECT_EQ(logCount(kNoBundleLine), 0);
    }
}

TEST_F(AutorotationFollowUp, WithThePlaceholderPinnedAFreshPlaceholderGoesOnTop) {
    bootUnlocked();
    pin("");
    const std::size_t views = window().applicationContainerView()->subviews().size();
    const Ref<UIView> before = window().contextView();
    const auto from = mark();
    // The follow-up adds one placeholder on top without launching or hosting anything.
    run({"rotate 3", "wait 1.5"});
    EXPECT_EQ(logCount(kFixingLine), 1);
    EXPECT_EQ(window().applicationContainerView()->subviews().size(), views + 1);
    EXPECT_NE(window().contextView(), before);
    EXPECT_EQ(window().applicationContainerView()->subviews().back(), window().contextView());
    EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], "");
    EXPECT_EQ(traces(from, {"launch", "hosting"}), "");
    EXPECT_EQ(logCount(kNoBundleLine), 0);
}

TEST_F(AutorotationFollowUp, AnApplicationInFrontWithNothingPinnedGetsTheNoBundleLine) {
    bootUnlocked();
    // Safari is in front with nothing pinned when the device turns and the follow-up runs.
    run({"launch " + std::string(kSafari), "rotate 3", "wait 1.5"});
    EXPECT_EQ(logCount(kNoBundleLine), 1);
    // The hosted identifier stays absent after the follow-up.
    EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], nullptr);
}

TEST_F(Pinning, TheOtherTwoQueriesAnswerYesAndScheduleNothing) {
    bootUnlocked();
    pin(kMaps);
    settle();
    const long fixes = logCount(kFixingLine);
    const auto from = mark();
    for (const bool checkForDismissal : {false, true}) {
        // The flag starts true, so any write through the pointer would show as a change.
        bool rotationDisabled = true;
        EXPECT_TRUE(window()._shouldAutorotateToInterfaceOrientationCheckForDismissalIsRotationDisabled(
            3, checkForDismissal, &rotationDisabled));
        EXPECT_TRUE(rotationDisabled) << "nothing is written through the pointer";
        EXPECT_TRUE(window()._legacyShouldAutorotateToInterfaceOrientation(3));
    }
    // Two seconds is well past any one-second follow-up, and none was scheduled.
    run("wait 2");
    EXPECT_EQ(logCount(kFixingLine), fixes);
    EXPECT_EQ(traces(from, {"launch", "hosting", "darwin"}), "");
}

TEST_F(Pinning, FinishingARotationLogsAndLetsThePlatformFinishIt) {
    bootUnlocked();
    run("rotate 3");
    ASSERT_TRUE(window().isRotating());
    // At 0.39 seconds the rotation has not finished.
    run("wait 0.39");
    EXPECT_EQ(logCount(kFinishedLine), 0);
    // 0.39 + 0.02 = 0.41 seconds: the finish, and its log line, came in between.
    run("wait 0.02");
    EXPECT_EQ(logCount(kFinishedLine), 1);
    EXPECT_FALSE(window().isRotating()) << "the platform's own implementation ran";
}

TEST_F(Pinning, TheDisplayContextIsSecureOnlyWithEnableOnLockscreen) {
    struct Case {
        const char* preference;
        bool secure;
    };
    // A missing preference and NO both give a non-secure context; only YES makes it secure.
    for (const Case& c :
         {Case{"prefs delete enableOnLockscreen", false}, Case{"prefs set enableOnLockscreen bool NO", false},
          Case{"prefs set enableOnLockscreen bool YES", true}}) {
        SCOPED_TRACE(c.preference);
        restartSimulator(true);
        bootUnlocked({c.preference});
        EXPECT_EQ(window()._shouldCreateContextAsSecure(), c.secure);
        EXPECT_EQ(window().isSecure(), c.secure);
        run("lock");
        // The windows the device composites while locked.
        const auto shown = springboard::screenWindows(device());
        const bool aboveTheLockScreen =
            std::find(shown.begin(), shown.end(), window().ref<UIWindow>()) != shown.end();
        // The side window is shown over the lock screen only when its context is secure.
        EXPECT_EQ(aboveTheLockScreen, c.secure);
    }
}

TEST_F(Pinning, TheSecureAnswerIsReadAfreshAtEachQuestion) {
    bootUnlocked();
    EXPECT_FALSE(window()._shouldCreateContextAsSecure());
    // The preference changes without a restart, and the next question already answers yes.
    run("prefs set enableOnLockscreen bool YES");
    EXPECT_TRUE(window()._shouldCreateContextAsSecure());
}

}  // namespace
