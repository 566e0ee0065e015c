// The phone turning while the home screen is in front, end to end: the side window and the
// pinned application end in one orientation, the window laid out for the one it stands in.
#include "support/JsonNumbers.h"
#include "support/SideWindowFixture.h"

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::kMaps;
using testing_support::kSafari;
using testing_support::kScaleFrom375;
using testing_support::numbersNear;

struct Turn {
    const char* name;
    const char* system;
    std::vector<std::string> lines;  // from a closed window with Maps pinned, on the home screen
    std::vector<double> root;        // the root view's frame, once open
    double openX;
    std::vector<double> containerTransform;
    std::vector<double> containerFrame;
    std::vector<double> contextTransform;
};

void PrintTo(const Turn& turn, std::ostream* out) { *out << turn.name; }

const std::vector<double> kUnturned{1, 0, 0, 1, 0, 0};
const std::vector<double> kPortraitRoot{0, 0, 375, 667};
const std::vector<double> kPortraitContainer{50, 44.4667, 325, 578.0667};
const std::vector<double> kPortraitContext{kScaleFrom375, 0, 0, kScaleFrom375, 0, 0};

class HomeScreenRotation : public testing_support::SideWindowFixture,
                           public ::testing::WithParamInterface<Turn> {};

TEST_P(HomeScreenRotation, TheOpenedWindowFitsTheOrientationItStandsIn) {
    const Turn& turn = GetParam();
    bootUnlocked({std::string("device phone ") + turn.system + " 375x667"});
    pin(kMaps);
    settle();
    for (const std::string& line : turn.lines) run(line);
    run({"tap @TWGrabber", "wait 1"});

    const json w = windowState();
    EXPECT_EQ(w["isOpen"], true);
    EXPECT_TRUE(numbersNear(w["rootView"]["frame"], turn.root));
    EXPECT_DOUBLE_EQ(w["applicationScale"].get<double>(), kScaleFrom375);
    EXPECT_TRUE(numbersNear(w["scrollView"]["contentOffset"], {turn.openX, 0}));
    EXPECT_TRUE(numbersNear(w["applicationContainerView"]["transform"], turn.containerTransform, 1e-9));
    EXPECT_TRUE(numbersNear(w["applicationContainerView"]["frame"], turn.containerFrame));
    EXPECT_TRUE(numbersNear(w["contextView"]["transform"], turn.contextTransform, 1e-9));
    // The hosted display fills the container's bounds (325 × 578, turned or not) exactly: shown
    // whole, nothing of it clipped and no white left over.
    EXPECT_TRUE(numbersNear(w["contextView"]["frame"], {0, 0, 325, 578.0667}));
}

INSTANTIATE_TEST_SUITE_P(
    Phones, HomeScreenRotation,
    ::testing::Values(
        // The pinned application turns with the device and reports it; SpringBoard, in
        // portrait, brings its device and so the window back to portrait.
        Turn{"ios10_home_screen_turn", "ios10", {"rotate 3", "wait 2"}, kPortraitRoot, 325, kUnturned,
             kPortraitContainer, kPortraitContext},
        Turn{"ios10_turn_while_open", "ios10", {"tap @TWGrabber", "wait 1", "rotate 3", "wait 2"}, kPortraitRoot,
             325, kUnturned, kPortraitContainer, kPortraitContext},
        // Without the relay the window stays turned with the device, laid out for landscape.
        Turn{"ios9_home_screen_turn", "ios9", {"rotate 3", "wait 2"}, {0, 0, 667, 375}, 577, {0, -1, 1, 0, 0, 0},
             {50, 25, 578.0667, 325}, {0, kScaleFrom375, -kScaleFrom375, 0, 0, 0}},
        // Home from an application in landscape: SpringBoard writes its portrait device
        // orientation, which turns the window back.
        Turn{"ios9_home_from_landscape", "ios9",
             {std::string("launch ") + kSafari, "rotate 3", "wait 2", "home", "wait 2"}, kPortraitRoot, 325,
             kUnturned, kPortraitContainer, kPortraitContext}),
    [](const ::testing::TestParamInfo<Turn>& info) { return std::string(info.param.name); });

}  // namespace
