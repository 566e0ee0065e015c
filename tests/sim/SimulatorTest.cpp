// The simulator as a person drives it: scenario lines, a device root that persists, the
// preference commands and screenshots.
#include "support/DeviceFixture.h"

#include <cairo.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

using nlohmann::json;

const std::string kPreferencesFile = "/var/mobile/Library/Preferences/com.veskaro.tarnwick-preferences.plist";
const std::string kFirstRunLine =
    "[Tarnwick10: Tarnwick:94] INFO: [Tarnwick] Thanks for installing Tarnwick; hasBeenLaunchedBefore: NO!";

using Simulator = testing_support::DeviceFixture;

TEST_F(Simulator, AMalformedLineStopsTheRunWithItsNumber) {
    struct Case {
        const char* scenario;
        const char* error;
    };
    for (const Case& c : {
             Case{"boot\n# fine\nfly away\n", "line 3: unknown command \"fly\"\n"},
             Case{"unlock\n", "line 1: \"unlock\" needs a booted device (boot first)\n"},
             Case{"app com.x.A \"A\n", "line 1: unterminated quote\n"},
             Case{"device phone 0x568\n", "line 1: the screen size must be positive\n"},
             Case{"device phone 375x\n", "line 1: the screen height must be a number, not \"\"\n"},
             Case{"boot\napp com.x.A A\n", "line 2: \"app\" describes the device and must come before boot\n"},
             Case{"boot\nwait -1\n", "line 2: the time to wait cannot be negative\n"},
             Case{"boot\nwait soon\n", "line 2: the time to wait must be a number, not \"soon\"\n"},
             Case{"prefs set videoHiding bool yes\n", "line 1: a bool is YES or NO, not \"yes\"\n"},
             Case{"prefs set windowOpacity float 1\n",
                  "line 1: the type is bool, int, real or string, not \"float\"\n"},
             Case{"boot\nboot\n", "line 2: the device is already booted\n"},
             Case{"boot\nbackend restart\n", "line 2: usage: backend stop|start\n"},
         }) {
        restartSimulator();
        std::istringstream scenario(c.scenario);
        std::ostringstream errors;
        EXPECT_EQ(simulator_->run(scenario, errors), 2) << c.scenario;
        EXPECT_EQ(errors.str(), c.error) << c.scenario;
    }
}

TEST_F(Simulator, ARunOfGoodLinesSucceedsAndPrintsLogAndInspections) {
    std::istringstream scenario("boot\nunlock\ninspect\n");
    std::ostringstream errors;
    EXPECT_EQ(simulator_->run(scenario, errors), 0);
    EXPECT_EQ(errors.str(), "");
    const auto lines = outputLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], kFirstRunLine);
    EXPECT_EQ(json::parse(lines[2]), inspect());
}

TEST_F(Simulator, ADeviceRootKeepsTheDeviceAndItsPreferencesAcrossRuns) {
    run({"device phone ios10 320x568", "boot", "unlock"});
    const auto vendorIdentifier = device().config().vendorIdentifier;

    restartSimulator();
    run("boot");
    EXPECT_FALSE(logged(kFirstRunLine)) << "the preference file is still there";
    EXPECT_EQ(device().config().screenSize, (CGSize{320, 568}));
    EXPECT_EQ(device().config().vendorIdentifier, vendorIdentifier);
    EXPECT_EQ(inspect()["window"]["applicationScale"], 0.84375);
    run("unlock");
    EXPECT_TRUE(logged("[Tarnwick10: Tarnwick:334] INFO: [Tarnwick] Yay!! The File Exists! Has launched before"));
    EXPECT_EQ(inspect()["springboard"]["alerts"], json::array());
}

TEST_F(Simulator, PreferenceCommandsEditTheFileBeforeAndAfterBoot) {
    bootWithWindowShown({"prefs set windowOpacity real 0.6"});
    EXPECT_EQ(inspect()["window"]["alpha"], 0.6000000238418579);

    run({"prefs set videoHiding bool YES", "prefs set quickSwitchEnabled bool NO",
         "prefs set quickSwitchItemCount int 4", "prefs set startupApp string \"com.x.A\"",
         "prefs delete windowOpacity"});
    auto preferences = readPlist(kPreferencesFile);
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->boolValue("videoHiding"));
    EXPECT_TRUE(preferences->contains("quickSwitchEnabled"));
    EXPECT_FALSE(preferences->boolValue("quickSwitchEnabled"));
    EXPECT_EQ(preferences->integerValue("quickSwitchItemCount"), 4);
    EXPECT_EQ(preferences->stringValue("startupApp"), "com.x.A");
    EXPECT_FALSE(preferences->contains("windowOpacity"));

    run("prefs remove-file");
    EXPECT_FALSE(std::filesystem::exists(hostPath(kPreferencesFile)));
    run("prefs delete theme");
    EXPECT_FALSE(std::filesystem::exists(hostPath(kPreferencesFile))) << "deleting from no file makes none";
}

TEST_F(Simulator, ScreenshotWritesAPictureOfTheWholeScreen) {
    const auto file = root() / "shots" / "home.png";
    run({"boot", "screenshot " + file.string()});
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 750);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 1334);
    cairo_surface_destroy(picture);
}

}  // namespace
