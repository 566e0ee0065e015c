// The side window's position (closed, open, full screen) and visibility (shown, hidden).
#include "support/JsonNumbers.h"
#include "support/SideWindowFixture.h"

#include "TWWindow.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::kMaps;
using testing_support::kScaleFrom375;
using testing_support::numbersNear;

// Exact log lines the tests count. The first follows `rotate 0` and the second a face-up turn
// (`rotate 5`), so any change to the window's message text must be matched here.
const std::string kUnknownOrientationLine = "[Tarnwick10: TWWindow:802] ERROR: AHHH unknown orientation";
const std::string kNoOrientationLine = "[Tarnwick10: TWWindow:805] ERROR: AHHH no orientation";

// Each helper takes a fresh `windowState()` snapshot, so two calls in a row can see the window at
// different moments of an animation.
class WindowStates : public testing_support::SideWindowFixture {
protected:
    json rootFrame() const { return windowState()["rootView"]["frame"]; }
    // `get<double>()` throws if the state holds no number under "alpha", which fails the test
    // rather than comparing a wrong type.
    double alpha() const { return windowState()["alpha"].get<double>(); }
};

// The expected offsets equal the screen width less the 50-point grabber strip: 375 - 50 = 325 in
// portrait, and 667 - 50 - 40 = 577 in landscape, where the right inset is -40.
TEST_F(WindowStates, TapOpensToThePositionOfTheOrientationAndTapCloses) {
    struct Case {
        std::vector<std::string> turn;
        double openX;
        std::vector<double> inset;
        double scale;
    };
    // Each case starts from a restarted simulator and a fresh boot with Maps pinned. The landscape
    // case turns the phone while Safari is in front.
    for (const Case& c : {Case{{}, 325, {0, 0, 0, 0}, kScaleFrom375},
                          Case{{"launch com.apple.mobilesafari", "rotate 3", "wait 2"}, 577, {0, 0, 0, -40},
                               kScaleFrom375}}) {
        SCOPED_TRACE(c.turn.empty() ? "portrait" : "landscape");
        restartSimulator(true);
        bootUnlocked();
        pin(kMaps);
        for (const std::string& line : c.turn) run(line);
        // The open position recomputes the scale, whatever it was.
        window().enterFullScreen();
        ASSERT_EQ(windowState()["applicationScale"], 1.0);

        run("tap @TWGrabber");
        // `isOpen` flips as soon as the tap lands, before the scroll animation has run. The
        // one-second wait lets the offset reach its end.
        EXPECT_EQ(windowState()["isOpen"], true) << "open at once";
        run("wait 1");
        json w = windowState();
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentOffset"], {c.openX, 0}));
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentInset"], c.inset));
        EXPECT_DOUBLE_EQ(w["applicationScale"].get<double>(), c.scale);

        run("tap @TWGrabber");
        EXPECT_EQ(windowState()["isOpen"], false) << "closed at once";
        run("wait 1");
        w = windowState();
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentOffset"], {0, 0}));
        EXPECT_EQ(w["isOpen"], false);
    }
}

// The second tap comes while the first tap's scroll is still running. Both the flag and the final
// offset must end closed.
TEST_F(WindowStates, ASecondTapWhileTheOpeningScrollRunsClosesIt) {
    bootUnlocked();
    run({"tap @TWGrabber", "tap @TWGrabber"});
    EXPECT_EQ(windowState()["isOpen"], false);
    run("wait 1");
    EXPECT_TRUE(numbersNear(windowState()["scrollView"]["contentOffset"], {0, 0}));
    EXPECT_EQ(windowState()["isOpen"], false);
}

TEST_F(WindowStates, HideDuringTheOpeningScrollDoesNothing) {
    bootUnlocked();
    run("tap @TWGrabber");
    // Hiding while the opening scroll runs is ignored. The window ends open, at the portrait
    // offset of 325, with the root frame at the origin and full opacity.
    window().hide();
    run("wait 1");
    const json w = windowState();
    EXPECT_EQ(w["isOpen"], true);
    EXPECT_TRUE(numbersNear(w["scrollView"]["contentOffset"], {325, 0}));
    EXPECT_TRUE(numbersNear(w["rootView"]["frame"], {0, 0, 375, 667}));
    EXPECT_EQ(w["alpha"], 1.0);
}

TEST_F(WindowStates, HideSlidesTheTreeOutAndTurnsTransparentOnlyWhenTheSlideEnds) {
    bootUnlocked();
    // The root frame shifts 50 points at once. Opacity stays 1 at 0.29 s and is 0 at 0.31 s, so it
    // drops only when the roughly 0.3 s slide ends.
    window().hide();
    EXPECT_TRUE(numbersNear(rootFrame(), {50, 0, 375, 667}));
    run("wait 0.29");
    EXPECT_EQ(alpha(), 1.0);
    run("wait 0.02");
    EXPECT_EQ(alpha(), 0.0);
    EXPECT_EQ(windowState()["isOpen"], false);
}

TEST_F(WindowStates, RevealRestoresTheOriginAndTheWindowOpacity) {
    struct Case {
        const char* preference;
        double alpha;
    };
    // Opacity of 0.5 is kept, while a deleted or zero `windowOpacity` both reveal at 1. A zero
    // preference therefore never leaves a revealed window invisible.
    for (const Case& c :
         {Case{"prefs set windowOpacity real 0.5", 0.5}, Case{"prefs delete windowOpacity", 1.0},
          Case{"prefs set windowOpacity real 0", 1.0}}) {
        SCOPED_TRACE(c.preference);
        restartSimulator(true);
        bootUnlocked();
        window().hide();
        // The preference changes only after the hide has finished, so the reveal must read it when
        // it runs.
        run({"wait 1", c.preference});
        window().reveal();
        EXPECT_TRUE(numbersNear(rootFrame(), {0, 0, 375, 667}));
        EXPECT_EQ(alpha(), c.alpha);
    }
}

TEST_F(WindowStates, ARevealBegunBeforeTheHideEndsWins) {
    struct Case {
        const char* name;
        std::vector<std::string> hideThenReveal;
    };
    // The same gesture the layout tests use to hide and show the window. Sending it twice 0.1 s
    // apart reveals before the hide's slide ends.
    const std::string toggle = "activator libactivator.statusbar.tap.double";
    for (const Case& c : {Case{"hide-grabber gesture twice", {toggle, "wait 0.1", toggle}},
                          Case{"switcher shown and dismissed", {"switcher show", "wait 0.1", "switcher open home"}}}) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        bootUnlocked();
        pin(kMaps);
        // Lets the pin's own animations end, so the hide and reveal below are the only ones
        // running.
        settle();
        for (const std::string& line : c.hideThenReveal) run(line);
        run("wait 1");
        EXPECT_EQ(visibility(), "shown");
        EXPECT_EQ(windowState()["isManuallyHidden"], false);
    }
}

// Hide, reveal and hide again with no wait between them. The last hide must still finish
// transparent.
TEST_F(WindowStates, AHideBegunAfterARevealStillEndsTransparent) {
    bootUnlocked();
    window().hide();
    window().reveal();
    window().hide();
    run("wait 1");
    EXPECT_EQ(visibility(), "hidden");
}

TEST_F(WindowStates, EnterFullScreenOnAClosedWindowOnlySetsTheScale) {
    bootUnlocked();
    pin(kMaps);
    settle();
    json before = windowState();
    window().enterFullScreen();
    run("wait 1");
    json after = windowState();
    EXPECT_EQ(after["applicationScale"], 1.0);
    // Apart from the scale, the whole state must match the state before entering full screen,
    // including the offset, frames and flags.
    before.erase("applicationScale");
    after.erase("applicationScale");
    EXPECT_EQ(after, before);
}

TEST_F(WindowStates, FullScreenFillsTheRootViewAndClosingLeavesAFullWidthScaledHeightContainer) {
    struct Case {
        const char* name;
        std::vector<std::string> turn;
        double width, height, openX;
        std::vector<double> unscaledTurn;  // the hosted view's transform in full screen
    };
    for (const Case& c : {Case{"portrait", {}, 375, 667, 325, {1, 0, 0, 1, 0, 0}},
                          Case{"landscape", {"launch com.apple.mobilesafari", "rotate 3", "wait 2"}, 667, 375, 577,
                               {0, 1, -1, 0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        bootUnlocked();
        for (const std::string& line : c.turn) run(line);
        pinAndOpen(kMaps);

        window().enterFullScreen();
        json w = windowState();
        // The full-screen layout is applied at once, but `isFullscreen` becomes true only when the
        // entry completes, after about 0.3 s (checked at 0.31 s).
        EXPECT_EQ(w["isFullscreen"], false);
        EXPECT_TRUE(numbersNear(w["applicationContainerView"]["frame"], {0, 0, c.width, c.height}));
        EXPECT_EQ(w["applicationContainerView"]["cornerRadius"], 0.0);
        EXPECT_TRUE(numbersNear(w["contextView"]["transform"], c.unscaledTurn));
        EXPECT_EQ(w["contextView"]["frame"][0], 0.0);
        EXPECT_EQ(w["contextView"]["frame"][1], 0.0);
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentInset"], {0, 0, 0, 0}));
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentOffset"], {c.openX, 0}))
            << "the offset is not touched";
        run("wait 0.31");
        EXPECT_EQ(windowState()["isFullscreen"], true);

        window().close();
        w = windowState();
        // The strip's y is read from the state instead of written out, because it differs between
        // the two orientations.
        const double stripY = w["verticalScrollView"]["frame"][1].get<double>();
        // When closed from full screen, the container sits at x 50 beside the grabber, at the
        // strip's y. It keeps the full width but its height is scaled.
        EXPECT_TRUE(numbersNear(w["applicationContainerView"]["frame"],
                                {50, stripY, c.width, c.height * kScaleFrom375}));
        EXPECT_EQ(w["applicationContainerView"]["cornerRadius"], 10.0);
        EXPECT_DOUBLE_EQ(w["applicationScale"].get<double>(), kScaleFrom375);
        EXPECT_EQ(w["isOpen"], false);
        run("wait 1");
        w = windowState();
        EXPECT_EQ(w["isFullscreen"], false);
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentOffset"], {0, 0}));
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentInset"], {0, 0, 0, 0}));
    }
}

// A close within the 0.3 s of entering full screen leaves the full screen being entered as it
// leaves one entered: the container goes back beside the grabber at once, and the entry's late
// completion marks nothing. Before, the window ended closed but full screen, its container
// over the grabber, which no tap could then reach.
TEST_F(WindowStates, ACloseWhileEnteringFullScreenEndsClosedWithTheGrabberReachable) {
    // Two ways to leave a full-screen entry within its 0.3 s: the grabber's long press of 0.31 s
    // followed by a backdrop tap, or the two calls back to back.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"a long press on the grabber, then a tap on the backdrop",
         [this] { run({"press @TWGrabber 0.31", "tap 300 300"}); }},
        {"enterFullScreen, then close at once", [this] { window().enterFullScreen(); window().close(); }},
    };
    for (const auto& [name, enterThenClose] : ways) {
        SCOPED_TRACE(name);
        restartSimulator(true);
        bootUnlocked();
        run("launch com.apple.mobilesafari");
        pinAndOpen(kMaps);
        enterThenClose();
        json w = windowState();
        const double stripY = w["verticalScrollView"]["frame"][1].get<double>();
        // Portrait sizes: Safari is launched here but the phone is never turned.
        const std::vector<double> besideTheGrabber = {50, stripY, 375, 667 * kScaleFrom375};
        EXPECT_TRUE(numbersNear(w["applicationContainerView"]["frame"], besideTheGrabber));
        EXPECT_EQ(w["applicationContainerView"]["cornerRadius"], 10.0);
        EXPECT_DOUBLE_EQ(w["applicationScale"].get<double>(), kScaleFrom375);

        run("wait 1");
        w = windowState();
        EXPECT_EQ(w["isOpen"], false);
        EXPECT_EQ(w["isFullscreen"], false) << "the late completion marks nothing";
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentOffset"], {0, 0}));
        EXPECT_TRUE(numbersNear(w["applicationContainerView"]["frame"], besideTheGrabber));

        // This tap only opens the window if the container left the grabber uncovered.
        run({"tap @TWGrabber", "wait 1"});
        EXPECT_EQ(windowState()["isOpen"], true) << "the tap reached the grabber";
        EXPECT_EQ(windowState()["isFullscreen"], false);
    }
}

// Only the completion of an entry that no exit has followed marks the window: one left by a
// close does not mark the window opened again while a later entry still runs.
TEST_F(WindowStates, AnEntryLeftByACloseDoesNotMarkTheReopenedWindow) {
    bootUnlocked();
    pinAndOpen(kMaps);
    // The first entry starts at t = 0 and would complete at 0.3 s. The second starts at 0.1 s and
    // would complete at 0.4 s. The checks at 0.35 s and 0.45 s fall between and after these
    // completions.
    window().enterFullScreen();
    window().close();
    run("wait 0.1");
    window().open();
    window().enterFullScreen();
    run("wait 0.25");
    EXPECT_EQ(windowState()["isFullscreen"], false) << "the first entry's completion has run";
    run("wait 0.1");
    EXPECT_EQ(windowState()["isFullscreen"], true) << "the second entry's completion has run";
}

// Face up gives no orientation to lay out by. The open offset and inset then follow the pager's
// shape: tall gives 325 with no inset, and wide gives 577 with a right inset of -40.
TEST_F(WindowStates, FaceUpOpensByTheShapeOfThePager) {
    struct Case {
        std::vector<std::string> turn;
        double openX;
        std::vector<double> inset;
    };
    for (const Case& c : {Case{{"rotate 5"}, 325, {0, 0, 0, 0}},
                          Case{{"launch com.apple.mobilesafari", "rotate 3", "wait 2", "rotate 5"}, 577,
                               {0, 0, 0, -40}}}) {
        // Only the tall case turns with the single `rotate 5` line.
        SCOPED_TRACE(c.turn.size() == 1 ? "tall" : "wide");
        restartSimulator(true);
        bootUnlocked();
        pin(kMaps);
        for (const std::string& line : c.turn) run(line);
        run({"tap @TWGrabber", "wait 1"});
        // The line appears once per open: the tap, not the turn, asks for the orientation.
        EXPECT_EQ(logCount(kNoOrientationLine), 1);
        const json w = windowState();
        EXPECT_EQ(w["isOpen"], true);
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentOffset"], {c.openX, 0}));
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentInset"], c.inset));
    }
}

// The platform's scroll view reports the end of an animated change to the offset it already
// has, so the end-of-scroll decision finds the window at offset 0 and marks it closed again.
// Expected: isOpen stays YES after the tap and the next tap closes it (one log line).
// Actual: isOpen is NO once the 0.3 s have passed, and the next tap opens it again (two lines).
TEST_F(WindowStates, AnUnknownOrientationCountsAsOpenWithoutMoving) {
    bootUnlocked();
    // `rotate 0` gives the unknown orientation before the window is tapped.
    run({"rotate 0", "tap @TWGrabber", "wait 1"});
    EXPECT_EQ(logCount(kUnknownOrientationLine), 1);
    json w = windowState();
    EXPECT_EQ(w["isOpen"], true);
    EXPECT_TRUE(numbersNear(w["scrollView"]["contentOffset"], {0, 0}));
    run({"tap @TWGrabber", "wait 1"});
    EXPECT_EQ(windowState()["isOpen"], false);
    // The closing tap writes no second line.
    EXPECT_EQ(logCount(kUnknownOrientationLine), 1);
}

// The same platform fault: hide sends close to a closed window, whose scroll to the offset it
// already has ends in the closed branch of the end-of-scroll decision.
// Expected: no trace (the hosting of the pinned application goes on, no home press).
// Actual: "hosting com.apple.Maps off|home".
TEST_F(WindowStates, HidingAClosedWindowLeavesThePinnedApplicationHosted) {
    bootUnlocked();
    pin(kMaps);
    // `mark()` bounds `traces` to what happens after the pin. The filter keeps only hosting and
    // home lines.
    const auto from = mark();
    window().hide();
    run("wait 1");
    EXPECT_EQ(visibility(), "hidden");
    EXPECT_EQ(traces(from, {"hosting", "home"}), "");
}

TEST_F(WindowStates, AnUnknownOrientationOpensWithoutMoving) {
    bootUnlocked();
    // Unlike AnUnknownOrientationCountsAsOpenWithoutMoving, the flag is checked straight after the
    // tap, before any wait.
    run({"rotate 0", "tap @TWGrabber"});
    EXPECT_EQ(logCount(kUnknownOrientationLine), 1);
    EXPECT_EQ(windowState()["isOpen"], true);
    run("wait 1");
    EXPECT_TRUE(numbersNear(windowState()["scrollView"]["contentOffset"], {0, 0}));
}

}  // namespace
