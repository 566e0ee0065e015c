// The system-wide notices the overlay follows inside SpringBoard: the in-app client's video
// and rotation notices, and the settings panel's settings-changed and respawn requests.
#include "support/JsonNumbers.h"
#include "support/SideWindowFixture.h"

#include "Overlay.h"
#include "TWWindow.h"

#include "springboard/ScreenComposition.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::kFixingLine;
using testing_support::kMaps;
using testing_support::kNoBundleLine;
using testing_support::kSafari;
using testing_support::numbersNear;

const std::string kShowGrabber = "TWShowGrabber";
const std::string kHideGrabber = "TWHideGrabber";
const std::string kSettingsChanged = "com.veskaro.tarnwick-preferences/settingschanged";
const std::string kRespawn = "com.veskaro.tarnwick-preferences/respawnWindow";
const std::string kRotationBegan = "TWRotationBegan";
const std::string kRotationCompleted = "TWRotationCompleted";
// These are the expected scroll view contentInset values, compared with numbersNear. The rotation
// test's Case keeps a const reference to them, so they must live at namespace scope and outlive
// its loop.
const std::vector<double> kPortraitInset = {0, 0, 0, 0}, kLandscapeInset = {0, 0, 0, -40};

class DarwinNotices : public testing_support::SideWindowFixture {
protected:
    // Posts a notice through the simulator's command line. Tests add a wait where the effect is
    // deferred, and read results at once where it is synchronous, as in the rotation tests.
    void post(const std::string& name) { run("darwin " + name); }
    // The overlay library's own log lines from the given count of lines on.
    std::vector<std::string> overlayLinesFrom(std::size_t from) const {
        // `from` is a count taken earlier from logLines().size(), so only lines appended since
        // then are scanned. It must not exceed the current line count, or the iterator would be
        // advanced past end.
        const auto lines = logLines();
        std::vector<std::string> own;
        // Keeping only lines with the overlay's prefix stops lines logged by the rest of the
        // simulation from entering the comparison.
        std::copy_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), std::back_inserter(own),
                     [](const std::string& line) { return line.starts_with("[Tarnwick10:"); });
        return own;
    }
    // The position and visibility of a window that may no longer be the shared one.
    static std::string describe(tarnwick::TWWindow& window) {
        // Reads the window object itself rather than windowState(), so a test can still describe a
        // window after a respawn has replaced the shared one. json::dump prints a double with a
        // fractional part, so an x of 50 reads "50.0".
        return std::string(window.isOpen() ? "open" : "closed") + ", root view at x " +
               json(window.primaryVC()->view()->frame().origin.x).dump() + ", alpha " + json(window.alpha()).dump();
    }
    // Both windows on screen, `upper` drawn over `lower`.
    ::testing::AssertionResult drawnOver(tarnwick::TWWindow& upper, tarnwick::TWWindow& lower) const {
        // screenWindows gives the on-screen order, and a window later in the list is drawn over an
        // earlier one. So `upper` must sit at a later position than `lower`.
        const auto shown = springboard::screenWindows(device());
        const auto upperAt = std::find(shown.begin(), shown.end(), upper.ref<UIWindow>());
        const auto lowerAt = std::find(shown.begin(), shown.end(), lower.ref<UIWindow>());
        // std::find returns end for a window that is not in the list, so both must be found before
        // their positions can be compared.
        if (upperAt == shown.end() || lowerAt == shown.end())
            return ::testing::AssertionFailure() << "a window is not on screen";
        if (upperAt < lowerAt) return ::testing::AssertionFailure() << "drawn in the other order";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(DarwinNotices, TheHideNoticeHidesAClosedWindowOnlyWithVideoHiding) {
    struct Case {
        const char* preference;
        bool open;
        const char* visibility;
    };
    // Only a closed window with videoHiding set to YES hides. A deleted preference behaves like
    // NO. An open window stays shown even with videoHiding on.
    for (const Case& c : {Case{"prefs set videoHiding bool YES", false, "hidden"},
                          Case{"prefs set videoHiding bool NO", false, "shown"},
                          Case{"prefs delete videoHiding", false, "shown"},
                          Case{"prefs set videoHiding bool YES", true, "shown"}}) {
        SCOPED_TRACE(std::string(c.preference) + (c.open ? ", open" : ", closed"));
        // Each case reboots a fresh simulator so that the preference, pin and open state of the
        // previous case do not carry over.
        restartSimulator(true);
        bootUnlocked({c.preference});
        if (c.open) pinAndOpen(kMaps);
        else pin(kMaps);
        post(kHideGrabber);
        run("wait 1");
        EXPECT_EQ(visibility(), c.visibility);
        // The hide notice never changes the open state: an open window stays open and a closed one
        // stays closed.
        EXPECT_EQ(windowState()["isOpen"], c.open);
    }
}

TEST_F(DarwinNotices, TheShowNoticeRevealsWithVideoHidingUnlessManuallyHiddenOrThePinnedApplicationIsInFront) {
    struct Case {
        const char* name;
        const char* preference;
        std::optional<std::string> inFront;
        bool manuallyHidden;
        const char* visibility;
    };
    const char* on = "prefs set videoHiding bool YES";
    // The show notice reveals only when videoHiding is on, the window is not marked as hidden by
    // hand, and the pinned Maps is not in front. Safari in front does not block the reveal.
    for (const Case& c : {Case{"home screen", on, std::nullopt, false, "shown"},
                          Case{"another application in front", on, kSafari, false, "shown"},
                          Case{"videoHiding off", "prefs set videoHiding bool NO", std::nullopt, false, "hidden"},
                          Case{"manually hidden", on, std::nullopt, true, "hidden"},
                          Case{"the pinned application in front", on, kMaps, false, "hidden"}}) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        bootUnlocked({c.preference});
        pin(kMaps);
        settle();
        // The launch happens before the hide, so the chosen application is in front when the
        // notice arrives.
        if (c.inFront) run("launch " + *c.inFront);
        // The mark is set before hideWindow, which hides the window in every case. An expected
        // "hidden" therefore means the notice left the window as it was.
        window().setIsManuallyHidden(c.manuallyHidden);
        hideWindow();
        post(kShowGrabber);
        run("wait 1");
        EXPECT_EQ(visibility(), c.visibility);
    }
}

// Both snapshots come from inspect() of the whole state. 'time' is dropped from each because the
// clock moves during the wait and would differ even if nothing else did.
TEST_F(DarwinNotices, SettingsChangedOnlyMakesTheRestartNoticeDue) {
    bootUnlocked();
    pin(kMaps);
    settle();
    json before = inspect();
    post(kSettingsChanged);
    // Posting the notice twice checks that a repeat still changes nothing visible and only leaves
    // the flag set.
    post(kSettingsChanged);
    run("wait 1");
    json after = inspect();
    before.erase("time");
    after.erase("time");
    EXPECT_EQ(after, before) << "no alert, and the window as it was";
    // This pending flag is the one observable effect of the notice.
    EXPECT_TRUE(overlay().hookModule.respringNoticePending);
}

TEST_F(DarwinNotices, ARespawnHidesTheOldWindowAndASecondLaterAndAHalfANewOnePinsWhatItHosted) {
    bootUnlocked();
    pin(kMaps);
    settle();
    // The new window shows whatever the start-up setting says.
    run("prefs set autoPinEnabled bool NO");
    // A raw pointer is kept because window() refers to the new window once the respawn has run.
    // The old object is still described after the respawn, so it must stay alive.
    tarnwick::TWWindow* old = &window();
    post(kRespawn);
    // Right after the notice the old window is closed but still sits at x 50 with alpha 1. Within
    // 1.49 s it has faded to alpha 0 without moving.
    EXPECT_EQ(describe(*old), "closed, root view at x 50.0, alpha 1.0") << "the slide out starts at once";
    run("wait 1.49");
    // At 1.49 s the shared window is still the old one; 0.02 s later (1.51 s in all) a new one has
    // replaced it, which brackets the 1.5 s delay.
    EXPECT_EQ(sideWindow(), old);
    EXPECT_EQ(describe(*old), "closed, root view at x 50.0, alpha 0.0");

    run("wait 0.02");
    tarnwick::TWWindow* fresh = sideWindow();
    ASSERT_NE(fresh, old);
    EXPECT_EQ(visibility(), "shown");
    // Maps, pinned on the old window, is hosted by the new window even though autoPinEnabled was
    // set to NO before the respawn.
    EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], kMaps);
    EXPECT_EQ(windowState()["contextView"]["hosts"], kMaps);
    EXPECT_EQ(describe(*old), "closed, root view at x 50.0, alpha 0.0") << "the old window is kept, hidden";
    EXPECT_TRUE(drawnOver(*fresh, *old));
}

TEST_F(DarwinNotices, ARespawnLeavesAnOpenWindowOpenOnScreenUnderTheNewOne) {
    bootUnlocked();
    pinAndOpen(kMaps);
    tarnwick::TWWindow* old = &window();
    post(kRespawn);
    // 1.6 s is just past the 1.5 s delay, so the replacement exists by now.
    run("wait 1.6");
    tarnwick::TWWindow* fresh = sideWindow();
    ASSERT_NE(fresh, old);
    // An open old window keeps x 0 and alpha 1, unlike the closed one in the test above, which
    // faded out at x 50.
    EXPECT_EQ(describe(*old), "open, root view at x 0.0, alpha 1.0");
    EXPECT_EQ(describe(*fresh), "closed, root view at x 0.0, alpha 1.0");
    EXPECT_TRUE(drawnOver(*fresh, *old));
}

TEST_F(DarwinNotices, TwoRespawnsLessThanASecondAndAHalfApartMakeTwoWindowsPinningTheOldOnesApplication) {
    bootUnlocked();
    pin(kMaps);
    settle();
    tarnwick::TWWindow* old = &window();
    post(kRespawn);
    // The second notice comes 1 s after the first, before the first replacement appears at 1.5 s.
    run("wait 1");
    post(kRespawn);
    // At 1.6 s in all, only the first replacement exists. The second is due 1.5 s after its own
    // notice, at 2.5 s, so the further 1 s wait (2.6 s) passes it.
    run("wait 0.6");
    tarnwick::TWWindow* first = sideWindow();
    ASSERT_NE(first, old);
    run("wait 1");
    tarnwick::TWWindow* second = sideWindow();
    ASSERT_NE(second, first);
    ASSERT_NE(second, old);
    EXPECT_EQ(first->currentHostedBundleIdentifier(), kMaps);
    // The second notice arrived while the old window was still the shared one, so its identifier
    // also comes from the old window and not from the first replacement.
    EXPECT_EQ(second->currentHostedBundleIdentifier(), kMaps) << "taken from the old window too";
    // The first replacement is not faded out the way a replaced window is: it stays closed at x 0
    // with alpha 1, under the second.
    EXPECT_EQ(describe(*first), "closed, root view at x 0.0, alpha 1.0") << "the first stays on screen";
    EXPECT_TRUE(drawnOver(*second, *first));
}

TEST_F(DarwinNotices, ARespawnWithNothingPinnedOrNoWindowMakesAWindowThatPinsNoIdentifier) {
    for (const char* tweak : {"YES", "NO"}) {
        SCOPED_TRACE(std::string("tweakEnabled ") + tweak);
        restartSimulator(true);
        bootUnlocked({std::string("prefs set tweakEnabled bool ") + tweak});
        // This may be null when tweakEnabled is NO. Afterwards the test only needs a non-null
        // window that differs from it.
        tarnwick::TWWindow* old = sideWindow();
        post(kRespawn);
        run("wait 1.6");
        ASSERT_NE(sideWindow(), nullptr);
        EXPECT_NE(sideWindow(), old);
        // A missing identifier shows up in the state as JSON null.
        EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], nullptr);
        // The no-bundle line is logged exactly once after each fresh boot and respawn, whichever
        // tweakEnabled value was set.
        EXPECT_EQ(logCount(kNoBundleLine), 1);
        EXPECT_EQ(visibility(), "shown");
    }
}

// A respawn while the device stands turned, the old window closed over the home screen or an
// application.
struct TurnedRespawn {
    const char* name;
    // This is the simulator line that chooses the device and its system version, passed to
    // bootUnlocked.
    const char* device;
    // These commands run after the pin to turn the device, optionally with an application launched
    // in front first.
    std::vector<std::string> turn;
    std::vector<double> root;  // the root view's frame, once open
    // The expected applicationScale once the new window is open.
    double scale;
    // The expected horizontal scroll view contentOffset once the new window is open.
    double openX;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const TurnedRespawn& respawn, std::ostream* out) { *out << respawn.name; }

class RespawnWhileTurned : public DarwinNotices, public ::testing::WithParamInterface<TurnedRespawn> {};

// The new window comes up in the orientation SpringBoard's interface stands in, and so opens
// exactly as the window it replaces did. Before, it stood in portrait in a turned screen and
// opened laid out for a screen on its side.
TEST_P(RespawnWhileTurned, TheNewWindowOpensExactlyAsTheOldOneDid) {
    const TurnedRespawn& c = GetParam();
    bootUnlocked({c.device});
    pin(kMaps);
    settle();
    for (const std::string& line : c.turn) run(line);
    // The window is opened once to record its open layout in `old`, then closed again so that the
    // respawn replaces a closed window.
    run({"tap @TWGrabber", "wait 1"});
    const json old = windowState();
    run({"tap @TWGrabber", "wait 1"});
    tarnwick::TWWindow* replaced = &window();

    // The new window comes 1.5 s after the notice; its grabber strip's starting scroll then ends.
    post(kRespawn);
    run("wait 2");
    ASSERT_NE(sideWindow(), replaced);
    // The frame is compared before opening. The remaining checks need the new window opened by a
    // tap.
    EXPECT_EQ(windowState()["frame"], old["frame"]) << "the new window stands as the old one";
    run({"tap @TWGrabber", "wait 1"});
    const json fresh = windowState();
    EXPECT_EQ(fresh["isOpen"], true);
    EXPECT_TRUE(numbersNear(fresh["rootView"]["frame"], c.root));
    EXPECT_DOUBLE_EQ(fresh["applicationScale"].get<double>(), c.scale);
    EXPECT_TRUE(numbersNear(fresh["scrollView"]["contentOffset"], {c.openX, 0}));
    // Beyond the per-case expected values, each listed layout field must equal what the old window
    // had when it was open.
    for (const char* path : {"/rootView/frame", "/applicationScale", "/scrollView/contentOffset",
                             "/scrollView/contentInset", "/applicationContainerView/frame",
                             "/applicationContainerView/transform", "/contextView/transform", "/contextView/frame"}) {
        // A JSON pointer indexes the same nested path in both snapshots.
        const json::json_pointer at(path);
        EXPECT_EQ(fresh[at], old[at]) << path;
    }
}

// Each case's name field becomes its test name, so it holds only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    DarwinNotices, RespawnWhileTurned,
    ::testing::Values(
        TurnedRespawn{"tablet_home_screen", "device tablet ios10 768x1024", {"rotate 3", "wait 2"},
                      {0, 0, 1024, 768}, 0.9348958134651184, 934},
        TurnedRespawn{"tablet_ios9_home_screen", "device tablet ios9 768x1024", {"rotate 4", "wait 2"},
                      {0, 0, 1024, 768}, 0.9348958134651184, 934},
        TurnedRespawn{"phone_with_Safari_in_front", "device phone ios10 375x667",
                      {"launch com.apple.mobilesafari", "rotate 3", "wait 2"}, {0, 0, 667, 375},
                      testing_support::kScaleFrom375, 577}),
    [](const ::testing::TestParamInfo<TurnedRespawn>& info) { return std::string(info.param.name); });

// On the home screen the front orientation is SpringBoard's own: portrait on a phone, while
// the window was last laid out for Safari in landscape.
TEST_F(DarwinNotices, RotationNoticesLayTheWindowOutForTheFrontOrientationAndOnlyCompletionLogs) {
    // These are the exact lines expected from the completion notice. With Safari in front it names
    // Safari's identifier; on the home screen it gives (null) and orientation 0.
    const std::string safariLine =
        "[Tarnwick10: Tarnwick:694] INFO: Recieved rotation from client: com.apple.mobilesafari orientation: 3";
    const std::string homeLine =
        "[Tarnwick10: Tarnwick:694] INFO: Recieved rotation from client: (null) orientation: 0";
    // `notice` and `inset` are references that bind to the namespace constants, so they stay valid
    // for the whole loop.
    struct Case {
        const std::string& notice;
        bool home;
        std::vector<std::string> lines;
        std::int64_t orientation;
        const std::vector<double>& inset;
    };
    // The begin notice logs only the fixing line, while completion first logs the received
    // rotation. With Safari in front the view controller ends at 3 with the landscape inset; on
    // the home screen it ends at 1 (UIKit portrait) with the portrait inset.
    for (const Case& c : {Case{kRotationBegan, false, {kFixingLine}, 3, kLandscapeInset},
                          Case{kRotationBegan, true, {kFixingLine}, 1, kPortraitInset},
                          Case{kRotationCompleted, false, {safariLine, kFixingLine}, 3, kLandscapeInset},
                          Case{kRotationCompleted, true, {homeLine, kFixingLine}, 1, kPortraitInset}}) {
        SCOPED_TRACE(c.notice + (c.home ? " on the home screen" : " with Safari in front"));
        restartSimulator(true);
        bootUnlocked();
        pin(kMaps);
        settle();
        run({"launch " + std::string(kSafari), "rotate 3", "wait 2"});
        if (c.home) run({"home", "wait 2"});
        // Precondition: the window is still laid out for Safari in landscape, even after going
        // home.
        ASSERT_TRUE(numbersNear(windowState()["scrollView"]["contentInset"], kLandscapeInset));
        // Forcing upside-down, which no case expects, makes the notice's effect show as a change
        // to the front orientation.
        window().primaryVC()->setInterfaceOrientation(UIInterfaceOrientationPortraitUpsideDown);
        // No wait follows the post, so the checks below rely on the notice acting synchronously.
        const std::size_t from = logLines().size();
        post(c.notice);
        EXPECT_EQ(overlayLinesFrom(from), c.lines);
        EXPECT_EQ(window().primaryVC()->interfaceOrientation(), c.orientation);
        EXPECT_TRUE(numbersNear(windowState()["scrollView"]["contentInset"], c.inset));
    }
}

// The window was last laid out for Safari in landscape; the notices ask for SpringBoard's
// portrait. Slid out on the user's request it stays as it was; with nothing pinned all but the
// container, which holds no application yet, follows.
TEST_F(DarwinNotices, ARotationNoticeWhileHiddenByTheUserOrBeforeAnyPinLaysOutNoContainer) {
    for (bool pinned : {true, false}) {
        SCOPED_TRACE(pinned ? "hidden by the user" : "nothing pinned");
        restartSimulator(true);
        bootUnlocked();
        if (pinned) pin(kMaps);
        settle();
        run({"launch " + std::string(kSafari), "rotate 3", "wait 2", "home", "wait 2"});
        if (pinned) {
            window().setIsManuallyHidden(true);
            hideWindow();
        }
        window().primaryVC()->setInterfaceOrientation(UIInterfaceOrientationPortraitUpsideDown);
        const json before = windowState();
        const long fixes = logCount(kFixingLine);
        // Both notices are posted in order, and after each one the view controller stands at 1.
        for (const std::string& notice : {kRotationBegan, kRotationCompleted}) {
            post(notice);
            EXPECT_EQ(window().primaryVC()->interfaceOrientation(), 1) << notice;
        }
        const json after = windowState();
        // Neither case logs the fixing line.
        EXPECT_EQ(logCount(kFixingLine), fixes);
        // The application container is unchanged whether or not anything is pinned.
        EXPECT_EQ(after["applicationContainerView"], before["applicationContainerView"]);
        if (pinned) {
            // For a window hidden by the user, the whole windowState snapshot stays as it was.
            EXPECT_EQ(after, before);
        } else {
            // With nothing pinned, the pull view and the inset follow portrait, while the
            // container stays as it was.
            EXPECT_TRUE(numbersNear(after["pullView"]["frame"], {325, 0, 375, 667}));
            EXPECT_TRUE(numbersNear(after["scrollView"]["contentInset"], kPortraitInset));
        }
    }
}

}  // namespace
