// Drags of the pager, the end-of-scroll decision, and which touches the side window takes,
// all through the touchscreen.
#include "support/JsonNumbers.h"
#include "support/SideWindowFixture.h"
#include "support/TestReplacements.h"

#include "TWGrabber.h"
#include "TWWindow.h"

#include "runtime/Message.h"
#include "springboard/SpringBoard.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::kMaps;
using testing_support::kSafari;
using testing_support::kScaleFrom375;
using testing_support::numbersNear;

class DragAndTouch : public testing_support::SideWindowFixture {
protected:
    // Shorthand for the scroll view's contentOffset as [x, y].
    json offset() const { return windowState()["scrollView"]["contentOffset"]; }

    // Notes the time of every host-view request (each pin of an application asks SpringBoard
    // to launch it suspended) and the backdrop's alpha at that moment.
    void recordHostViewRequests() {
        // Replaces SpringBoard's suspended-launch method on its runtime class. The original is
        // kept in launch_ and called through, so launches still happen. Calls with `suspended`
        // false are passed on without being recorded.
        testing_support::replaceForTest(
            springBoard().runtime().lookUpClass(SpringBoard::className),
            SpringBoard::kLaunchApplicationWithIdentifierSuspended,
            [this](SpringBoard& self, std::optional<std::string> identifier, bool suspended) {
                if (suspended) {
                    requestTimes_.push_back(device().scheduler().now());
                    // Keeps the highest backdrop alpha seen at any request, for the check against
                    // the float 0.8 threshold.
                    highestBackdropAlpha_ = std::max(highestBackdropAlpha_, window().blackout()->alpha());
                }
                return launch_(self, identifier, suspended);
            },
            &launch_);
    }
    // The last `count` requests' times, relative to the fifth last, in hundredths of a second.
    std::string lastRequestTimes(std::size_t count) const {
        if (requestTimes_.size() < count) return "only " + std::to_string(requestTimes_.size()) + " requests";
        // Times are relative to the fifth-last request. For example, the expected
        // "-0.02|0.00|0.00|0.10|..." means the seventh-last came 0.02 s before it and the
        // sixth-last at the same moment.
        const double rest = requestTimes_[requestTimes_.size() - 5];
        std::string joined;
        for (std::size_t i = requestTimes_.size() - count; i < requestTimes_.size(); ++i) {
            char text[16];
            // Each time is formatted to two decimals and joined with '|', so a test compares it as
            // one string.
            std::snprintf(text, sizeof text, "%.2f", requestTimes_[i] - rest);
            joined += (joined.empty() ? "" : "|") + std::string(text);
        }
        return joined;
    }

    std::vector<double> requestTimes_;
    double highestBackdropAlpha_ = 0;

private:
    // Holds the original method, filled in by replaceForTest.
    platform::Slot<SpringBoard, bool(std::optional<std::string>, bool)> launch_;
};

TEST_F(DragAndTouch, ADragFromTheGrabberEndsOpenWithFivePinsATenthApart) {
    bootUnlocked();
    pin(kMaps);
    recordHostViewRequests();
    run("drag @TWGrabber -300 0");
    EXPECT_EQ(windowState()["isOpen"], false) << "a drag counts as open only at rest";
    run("wait 2");
    const json w = windowState();
    EXPECT_EQ(w["isOpen"], true);
    // At rest and open, the pager's content offset is x 325.
    EXPECT_TRUE(numbersNear(offset(), {325, 0}));
    // The last scroll step and the decision pin together at rest; four more follow.
    EXPECT_EQ(lastRequestTimes(7), "-0.02|0.00|0.00|0.10|0.20|0.30|0.40");
    const std::size_t requests = requestTimes_.size();
    run("wait 2");
    // After the four delayed pins no more requests arrive, even 2 s later.
    EXPECT_EQ(requestTimes_.size(), requests) << "nothing more is pinned";

    // The backdrop follows the pull only below the float 0.8; the last such fraction stays.
    const double threshold = static_cast<double>(0.8f);
    EXPECT_LT(highestBackdropAlpha_, threshold);
    EXPECT_LT(w["blackout"]["alpha"].get<double>(), threshold);
    // The final alpha lies between 0.6 and the threshold, because the last fraction followed
    // before the cutoff is kept.
    EXPECT_GT(w["blackout"]["alpha"].get<double>(), 0.6);
    EXPECT_EQ(w["isFullscreen"], false);
}

TEST_F(DragAndTouch, AlwaysFullscreenFollowsEveryOpeningButADragLetGoAtTheStart) {
    struct Case {
        const char* gesture;
        bool open, fullscreen;
        double scale;
    };
    // A tap and a full drag both open fullscreen at scale 1. The short drag with a fourth argument
    // ends closed, not fullscreen, with the 375-derived scale.
    for (const Case& c :
         {Case{"tap @TWGrabber", true, true, 1.0}, Case{"drag @TWGrabber -300 0", true, true, 1.0},
          Case{"drag @TWGrabber -100 0 1", false, false, kScaleFrom375}}) {
        SCOPED_TRACE(c.gesture);
        restartSimulator(true);
        bootUnlocked({"prefs set alwaysFullscreen bool YES"});
        pin(kMaps);
        run({c.gesture, "wait 2"});
        const json w = windowState();
        EXPECT_EQ(w["isOpen"], c.open);
        EXPECT_EQ(w["isFullscreen"], c.fullscreen);
        EXPECT_DOUBLE_EQ(w["applicationScale"].get<double>(), c.scale);
        // Fullscreen, the container fills the whole 375x667 screen.
        if (c.fullscreen)
            EXPECT_TRUE(numbersNear(w["applicationContainerView"]["frame"], {0, 0, 375, 667}));
        else
            EXPECT_TRUE(numbersNear(offset(), {0, 0}));
    }
}

TEST_F(DragAndTouch, ClosingStopsTheHostingAndGoesHomeOnlyWithNothingInFront) {
    struct Case {
        const char* name;
        std::optional<std::string> frontApplication;
        std::string pinned;
        const char* traces;
    };
    // On the home screen, closing turns hosting off and goes home. With Safari in front, only the
    // hosting stops and Safari stays in front. With the empty identifier pinned, nothing is
    // traced.
    for (const Case& c : {Case{"home screen", std::nullopt, kMaps, "hosting com.apple.Maps off|home"},
                          Case{"application in front", kSafari, kMaps, "hosting com.apple.Maps off"},
                          Case{"placeholder pinned", std::nullopt, "", ""}}) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        bootUnlocked();
        if (c.frontApplication) run("launch " + *c.frontApplication);
        pinAndOpen(c.pinned);
        // Only traces after this mark are counted, so the pin and open steps are excluded.
        const auto from = mark();
        run({"tap @TWGrabber", "wait 1"});
        EXPECT_EQ(windowState()["isOpen"], false);
        EXPECT_EQ(traces(from, {"hosting", "home"}), c.traces);
        EXPECT_EQ(front(), c.frontApplication);
    }
}

TEST_F(DragAndTouch, ADragBackToTheStartClosesLikeATap) {
    bootUnlocked();
    pinAndOpen(kMaps);
    const auto from = mark();
    run({"drag @TWGrabber 300 0", "wait 2"});
    EXPECT_EQ(windowState()["isOpen"], false);
    EXPECT_TRUE(numbersNear(offset(), {0, 0}));
    // A drag back to x 0 traces the same hosting-off and home steps as closing by tap on the home
    // screen.
    EXPECT_EQ(traces(from, {"hosting", "home"}), "hosting com.apple.Maps off|home");
}

TEST_F(DragAndTouch, ClosingSoonAfterComingToRestLeavesTheApplicationUnhosted) {
    bootUnlocked();
    pin(kMaps);
    // 0.32 s after the tap the pager is at rest and open, and the delayed pins have not all run.
    run({"tap @TWGrabber", "wait 0.32"});
    ASSERT_TRUE(numbersNear(offset(), {325, 0})) << "at rest, the first delayed pin still to come";
    window().close();
    // Another 0.31 s brings the pager to rest closed, before the last delayed pin.
    run("wait 0.31");
    // At rest closed, before the last delayed pin.
    ASSERT_TRUE(numbersNear(offset(), {0, 0}));
    const auto from = mark();
    run("wait 1");
    EXPECT_EQ(traces(from), "") << "the remaining delayed pins do nothing";
    EXPECT_EQ(windowState()["isOpen"], false);
    const json maps = applicationState(kMaps);
    // No requester holds Maps hosted and its scene is backgrounded, so the late pins did not bring
    // it back.
    EXPECT_EQ(maps["hostingRequesters"], json::array());
    EXPECT_EQ(maps["sceneBackgrounded"], true);
}

TEST_F(DragAndTouch, TheDelayedPinsPinWhateverIsHostedWhenTheyRun) {
    bootUnlocked();
    pin(kMaps);
    run({"tap @TWGrabber", "wait 0.32"});
    // Safari is pinned between the rest-time pin and the delayed ones. All four delayed launches
    // then name Safari.
    pin(kSafari);
    const auto from = mark();
    run("wait 1");
    const std::string safari = "launch com.apple.mobilesafari suspended";
    EXPECT_EQ(traces(from, {"launch"}), safari + "|" + safari + "|" + safari + "|" + safari);
}

TEST_F(DragAndTouch, WhileClosedOnlyTheGrabberTakesTouches) {
    bootUnlocked();
    // Maps' icon, the fourth in the home screen's first row, lies under the grabber strip.
    const CGPoint mapsIcon{328.125, 76};
    tarnwick::TWWindow& side = window();
    // UIWindow's own hit test finds the vertical scroll view at this point. The overlay's override
    // returns null instead, so the touch passes to the windows beneath.
    ASSERT_EQ(side.UIWindow::hitTest(mapsIcon, nullptr), side.verticalScrollView());
    EXPECT_EQ(side.hitTest(mapsIcon, nullptr), nullptr);
    const CGRect grabber = side.grabber()->bounds();
    const CGPoint grabberCentre =
        side.grabber()->convertPointToView({CGRectGetMidX(grabber), CGRectGetMidY(grabber)}, nullptr);
    EXPECT_EQ(side.hitTest(grabberCentre, nullptr), side.grabber());

    const auto from = mark();
    // The same point tapped through the simulator launches Maps, which shows the hit-test result
    // holds for real touches.
    run("tap 328.125 76");
    EXPECT_EQ(front(), kMaps) << "the tap went through to the icon";
    EXPECT_EQ(traces(from, {"launch"}), "launch com.apple.Maps");
    EXPECT_EQ(windowState()["isOpen"], false);
}

TEST_F(DragAndTouch, ADragOffTheGrabberWhileClosedLeavesThePagerAlone) {
    bootUnlocked();
    pin(kMaps);
    // The drag starts at (360, 100), off the grabber, so the pager neither moves during the drag
    // nor after the wait.
    run("drag 360 100 -300 0");
    EXPECT_TRUE(numbersNear(offset(), {0, 0}));
    run("wait 2");
    EXPECT_TRUE(numbersNear(offset(), {0, 0}));
    EXPECT_EQ(windowState()["isOpen"], false);
}

TEST_F(DragAndTouch, WhileOpenATouchOffTheGrabberLandsOnTheBackdropAndCloses) {
    for (const char* gesture : {"tap 20 20", "tap 200 300", "swipe right 100 300"}) {
        SCOPED_TRACE(gesture);
        restartSimulator(true);
        bootUnlocked();
        pinAndOpen(kMaps);
        // Precondition: a point over the hosted display hits the blackout view, so each gesture
        // lands on the backdrop.
        ASSERT_EQ(window().hitTest({200, 300}, nullptr), window().blackout()) << "over the hosted display";
        run(gesture);
        EXPECT_EQ(windowState()["isOpen"], false);
        run("wait 1");
        EXPECT_TRUE(numbersNear(offset(), {0, 0}));
        // Nothing comes to the front, so no touch reached the home screen beneath.
        EXPECT_EQ(front(), std::nullopt) << "nothing beneath was touched";
    }
}

}  // namespace
