// A side window that a person can see stands laid out for the orientation the phone stands in,
// however it got there: turned before anything was pinned, made again while turned, or hidden
// and shown by the user's gestures around a turn. A road with such a detour is replayed next to
// one that reaches the same place without it, and the two windows must end alike, closed and
// then opened.
#include "support/JsonNumbers.h"
#include "support/SideWindowFixture.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::numbersNear;

const std::string kToggleHiddenGesture = "activator libactivator.statusbar.tap.double";
const std::string kPinGesture = "activator libactivator.lock.hold.short";

struct LayoutDetour {
    const char* name;
    std::vector<std::string> detour;  // from a closed window with Maps pinned, ending closed
    std::vector<std::string> direct;  // the same place without the detour
};

void PrintTo(const LayoutDetour& detour, std::ostream* out) { *out << detour.name; }

// What places the window on screen: the root, the backdrop, the pager and its open offset,
// the pull view with the grabber's strip, and the container.
const char* const kPlacement[] = {"/rootView/frame",
                                  "/blackout/frame",
                                  "/scrollView/frame",
                                  "/scrollView/contentSize",
                                  "/scrollView/contentInset",
                                  "/scrollView/contentOffset",
                                  "/pullView/frame",
                                  "/verticalScrollView/frame",
                                  "/grabber/frame",
                                  "/applicationScale",
                                  "/applicationContainerView/frame",
                                  "/applicationContainerView/transform"};

class VisibleWindowLayout : public testing_support::SideWindowFixture,
                            public ::testing::WithParamInterface<LayoutDetour> {
protected:
    // The window after the lines, closed, then tapped open.
    std::vector<json> windowAfter(const std::vector<std::string>& lines) {
        restartSimulator(true);
        bootUnlocked({"prefs set startupApp string com.apple.Maps"});
        for (const std::string& line : lines) run(line);
        const json closed = windowState();
        run({"tap @TWGrabber", "wait 1"});
        return {closed, windowState()};
    }
};

TEST_P(VisibleWindowLayout, EndsAsTheWindowThatTookNoDetour) {
    const std::vector<json> direct = windowAfter(GetParam().direct);
    const std::vector<json> detour = windowAfter(GetParam().detour);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "closed" : "opened");
        EXPECT_EQ(detour[i]["isOpen"], i == 1);
        for (const char* path : kPlacement) {
            const json::json_pointer at(path);
            EXPECT_EQ(detour[i][at], direct[i][at]) << path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Detours, VisibleWindowLayout,
    ::testing::Values(
        LayoutDetour{"respawn_while_turned",
                     {"launch com.apple.mobilesafari", "rotate 3", "wait 2",
                      "darwin com.veskaro.tarnwick-preferences/respawnWindow", "wait 2"},
                     {"launch com.apple.mobilesafari", "rotate 3", "wait 2"}},
        LayoutDetour{"hidden_and_shown_by_the_pin_gesture_then_turned",
                     {"launch com.apple.mobilesafari", kToggleHiddenGesture, "launch com.apple.mobilenotes",
                      kPinGesture, "launch com.apple.mobilesafari", "rotate 3", "wait 2"},
                     {"launch com.apple.mobilesafari", "launch com.apple.mobilenotes", kPinGesture,
                      "launch com.apple.mobilesafari", "rotate 3", "wait 2"}},
        LayoutDetour{"hidden_while_open_then_closed_and_turned",
                     {"launch com.apple.mobilesafari", "tap @TWGrabber", "wait 1", kToggleHiddenGesture,
                      "tap 100 300", "wait 1", "rotate 3", "wait 2"},
                     {"launch com.apple.mobilesafari", "tap @TWGrabber", "wait 1", "tap 100 300", "wait 1",
                      "rotate 3", "wait 2"}},
        LayoutDetour{"turned_while_hidden_then_shown",
                     {"launch com.apple.mobilesafari", kToggleHiddenGesture, "wait 1", "rotate 3", "wait 2",
                      kToggleHiddenGesture, "wait 1"},
                     {"launch com.apple.mobilesafari", "rotate 3", "wait 2"}},
        LayoutDetour{"turned_while_hidden_then_shown_by_the_pin_gesture",
                     {"launch com.apple.mobilesafari", kToggleHiddenGesture, "wait 1", "rotate 3", "wait 2",
                      kPinGesture, "wait 2"},
                     {"launch com.apple.mobilesafari", "rotate 3", "wait 2", kPinGesture, "wait 2"}}),
    [](const ::testing::TestParamInfo<LayoutDetour>& info) { return std::string(info.param.name); });

using TurnedBeforeAnyPin = testing_support::SideWindowFixture;

// A tablet turned on its side while nothing is pinned, or made again while it stands so: the
// closed grabber stands at the right edge of the turned screen, and the container, which holds
// no application yet, keeps its creation layout until the first pin lays it out for the turn.
TEST_F(TurnedBeforeAnyPin, TheGrabberStandsAtTheRightEdgeAndTheFirstPinLaysOutTheContainer) {
    const std::vector<std::string> roads[] = {{"rotate 3", "wait 2"},
                                              {"rotate 3", "wait 2", "respring", "unlock", "wait 1"}};
    for (const std::vector<std::string>& road : roads) {
        SCOPED_TRACE(road.size() == 2 ? "turned" : "made again while turned");
        restartSimulator(true);
        bootUnlocked({"device tablet ios10 768x1024"});
        const json container = windowState()["applicationContainerView"];
        for (const std::string& line : road) run(line);
        json w = windowState();
        EXPECT_TRUE(numbersNear(w["rootView"]["frame"], {0, 0, 1024, 768}));
        EXPECT_TRUE(numbersNear(w["blackout"]["frame"], {0, 0, 1024, 768}));
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentSize"], {1998, 768}));
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentInset"], {0, 0, 0, -40}));
        EXPECT_TRUE(numbersNear(w["pullView"]["frame"], {974, 0, 1024, 768}));
        EXPECT_TRUE(numbersNear(w["verticalScrollView"]["frame"], {0, 25, 50, 718}));
        EXPECT_EQ(w["applicationContainerView"], container);
        EXPECT_EQ(logCount(testing_support::kFixingLine), 0);

        pin(testing_support::kMaps);
        w = windowState();
        EXPECT_EQ(logCount(testing_support::kFixingLine), 1);
        EXPECT_TRUE(numbersNear(w["applicationContainerView"]["frame"], {50, 25, 957.3333, 718}));
        EXPECT_TRUE(numbersNear(w["applicationContainerView"]["transform"], {0, -1, 1, 0, 0, 0}, 1e-9));
    }
}

}  // namespace
