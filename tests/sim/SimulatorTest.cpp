// The simulator as a person drives it: scenario lines, a device root that persists, the
// preference commands and screenshots.
#include "support/DeviceFixture.h"

#include "device/Touchscreen.h"
#include "uikit/CairoOwners.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace {

using nlohmann::json;
using testing_support::kPreferencesFile;

// A boot that finds no preference file prints this log line, so tests look for it, or for its
// absence, to tell a first run from a later one.
const std::string kFirstRunLine =
    "[Tarnwick10: Tarnwick:94] INFO: [Tarnwick] Thanks for installing Tarnwick; hasBeenLaunchedBefore: NO!";

using Simulator = testing_support::DeviceFixture;

// Runs a scenario on a fresh device root; the exit status and the messages.
struct RunResult {
    // The tables below expect 2 for a line refused before it runs, 1 for a line that runs but
    // cannot be carried out, and 0 for a clean run.
    int status;
    // Everything the run wrote to its error stream, compared whole, including the trailing
    // newline.
    std::string errors;
};

// A fixture for tables of runs in which each case must start from nothing.
class SimulatorRuns : public testing_support::DeviceFixture {
protected:
    // Restarts the simulator and deletes the device root before the optional prepare step, so no
    // case's files leak into the next. Prepare runs after the wipe so that the files it makes
    // survive.
    RunResult runFresh(const std::string& scenario, const std::function<void()>& prepare = {}) {
        restartSimulator();
        std::filesystem::remove_all(root());
        if (prepare) prepare();
        std::istringstream lines(scenario);
        std::ostringstream errors;
        // The lines go straight to the simulator. Errors are captured in a stream of their own and
        // returned with the status.
        const int status = simulator_->run(lines, errors);
        return {status, errors.str()};
    }
};

// Each case is a line refused by the parser or by the argument checks. The message carries the
// 1-based line number, shows control bytes escaped (ESC becomes \x1B), and cuts a long word to its
// first 60 bytes plus its length.
TEST_F(SimulatorRuns, AMalformedLineStopsTheRunWithItsNumberAndRunsNothingOfIt) {
    struct Case {
        std::string scenario;
        std::string error;
    };
    // At 100 bytes the word is longer than the 60-byte cut, so the message shows 60 w's followed
    // by "... (100 bytes)".
    const std::string longWord(100, 'w');
    for (const Case& c : {
             Case{"boot\n# fine\nfly away\n", "line 3: unknown command \"fly\"\n"},
             Case{"fl\x1B[2Jy\n", "line 1: unknown command \"fl\\x1B[2Jy\"\n"},
             Case{longWord + "\n", "line 1: unknown command \"" + longWord.substr(0, 60) + "\"... (100 bytes)\n"},
             Case{"unlock\n", "line 1: \"unlock\" needs a booted device (boot first)\n"},
             Case{"app com.x.A \"A\n", "line 1: unterminated quote\n"},
             Case{"app com.x.A \"Caf\xE9\"\n", "line 1: the line is not UTF-8 text\n"},
             Case{std::string("boot\0\n", 6), "line 1: the line is not UTF-8 text\n"},
             Case{"device phone 0x568\n", "line 1: each side of the screen must be from 1 to 10000 points\n"},
             Case{"device phone ios10 1e308x1e308\n", "line 1: each side of the screen must be from 1 to 10000 points\n"},
             Case{"device phone 1e-300x1e-300\n", "line 1: each side of the screen must be from 1 to 10000 points\n"},
             Case{"device phone 375x0.99\n", "line 1: each side of the screen must be from 1 to 10000 points\n"},
             Case{"app \"\" Nameless\n", "line 1: the bundle identifier must not be empty\n"},
             Case{"device phone 375x\n", "line 1: the screen height must be a number, not \"\"\n"},
             Case{"boot\napp com.x.A A\n", "line 2: \"app\" describes the device and must come before boot\n"},
             Case{"boot\nwait -1\n", "line 2: the time to wait must be from 0 to 3600 seconds, not \"-1\"\n"},
             Case{"boot\nwait 1e308\n", "line 2: the time to wait must be from 0 to 3600 seconds, not \"1e308\"\n"},
             Case{"boot\nwait soon\n", "line 2: the time to wait must be a number, not \"soon\"\n"},
             Case{"boot\nwait 0x10\n", "line 2: the time to wait must be a number, not \"0x10\"\n"},
             Case{"boot\nwait \" 1\"\n", "line 2: the time to wait must be a number, not \" 1\"\n"},
             Case{"prefs set quickSwitchItemCount int 0x4\n", "line 1: the value must be a whole number, not \"0x4\"\n"},
             Case{"boot\nactivator \"\"\n", "line 2: the event name must not be empty\n"},
             Case{"boot\ndarwin \"\"\n", "line 2: the notification name must not be empty\n"},
             Case{"boot\ndrag 10 10 100 100 1e7\n",
                  "line 2: the duration must be from 0 to 3600 seconds, not \"1e7\"\n"},
             Case{"boot\npress 10 10 1e9\n", "line 2: the time held must be from 0 to 3600 seconds, not \"1e9\"\n"},
             Case{"boot\ntap 1e308 10\n", "line 2: X must be from -10000 to 10000 points, not \"1e308\"\n"},
             Case{"boot\ndrag 10 10 0 -2e4\n", "line 2: DY must be from -10000 to 10000 points, not \"-2e4\"\n"},
             Case{"boot\nvideo com.apple.Maps dance\n", "line 2: usage: video BUNDLE ACTION\n"},
             Case{"prefs set videoHiding bool yes\n", "line 1: a bool is YES or NO, not \"yes\"\n"},
             Case{"prefs set windowOpacity float 1\n",
                  "line 1: the type is bool, int, real or string, not \"float\"\n"},
             Case{"boot\nboot\n", "line 2: the device is already booted\n"},
             Case{"boot\nunlock\nalert dismiss\nsettings open\nsettings tap Appearance\nsettings set Opacity nan\n",
                  "line 6: the slider \"Opacity\" takes a finite number, not \"nan\"\n"},
             Case{"boot\nbackend restart\n", "line 2: usage: backend stop|start\n"},
             Case{"boot\ntouch down 10 10\nwait 1\ntouch down 20 20\n",
                  "line 4: a finger is down already (touch up or touch cancel first)\n"},
             Case{"boot\ntouch down 10 10\ntouch up\ntouch up\n", "line 4: no finger is down (touch down first)\n"},
             Case{"boot\ntouch move 10 10\n", "line 2: no finger is down (touch down first)\n"},
             Case{"boot\ntouch force 900\n", "line 2: no finger is down (touch down first)\n"},
             Case{"boot\ntouch cancel\n", "line 2: no finger is down (touch down first)\n"},
             Case{"boot\ntouch down 10 10 force=-1\n", "line 2: the force must be 0 or more, not \"-1\"\n"},
             Case{"boot\ntouch down 10 10\ntouch move 20 20 0\n", "line 3: the duration must be positive\n"},
             Case{"boot\ntouch wiggle\n",
                  "line 2: usage: touch down X Y|@CLASS [force=F] | touch move X Y [SECONDS] | touch force F | "
                  "touch up | touch cancel\n"},
         }) {
        // runFresh wipes the root first, so every case starts on a fresh device even though
        // earlier cases booted one.
        const RunResult result = runFresh(c.scenario);
        EXPECT_EQ(result.status, 2) << c.scenario;
        EXPECT_EQ(result.errors, c.error) << c.scenario;
        // A line refused for its numbers never ran: the clock did not move far.
        EXPECT_LT(inspect()["time"].get<double>(), 60) << c.scenario;
    }
}

// These lines parse but fail when carried out against the device, the switcher or the host files.
// They end with status 1 and use the same line-numbered message form.
TEST_F(SimulatorRuns, ALineThePhoneCannotCarryOutFailsWithItsNumber) {
    struct Case {
        std::string scenario;
        std::string error;
        std::function<void()> prepare;
    };
    // Puts a folder where the preference file belongs, so writing the file, or reading it for a
    // delete, fails on the host file system.
    const auto preferencesInTheWay = [this] { std::filesystem::create_directories(hostPath(kPreferencesFile)); };
    // The folder is made in the prepare step, after runFresh's wipe, so writing a PNG to that path
    // fails.
    const std::string folder = (root() / "shots").string();
    for (const Case& c : {
             // The second dismiss finds nothing, because the first one removed the only alert the
             // fresh device shows after unlock.
             Case{"boot\nunlock\nalert dismiss\nalert dismiss\n", "line 4: no alert is showing\n", {}},
             Case{"boot\nlaunch com.x.none\n", "line 2: no application \"com.x.none\" is installed\n", {}},
             Case{"boot\nunlock\nalert dismiss\nswitcher show\nswitcher open com.x.none\n",
                  "line 5: the switcher shows no card \"com.x.none\"\n", {}},
             Case{"boot\nswitcher open home\n", "line 2: the switcher is not showing (switcher show first)\n", {}},
             Case{"boot\nswitcher remove com.apple.Maps\n", "line 2: the switcher is not showing (switcher show first)\n",
                  {}},
             Case{"boot\ntap 400 10\n", "line 2: the point 400 10 is off the screen\n", {}},
             Case{"boot\ndrag -1 10 50 0\n", "line 2: the point -1 10 is off the screen\n", {}},
             Case{"boot\ntap @NoSuchView\n", "line 2: no visible view of the class \"NoSuchView\" is on the screen\n", {}},
             Case{"boot\ntouch down 10 700\n", "line 2: the point 10 700 is off the screen\n", {}},
             Case{"boot\ntouch down 10 10\ntouch move 10 700\n",
                  "line 3: the point 10 700 is off the screen\n", {}},
             Case{"boot\nvideo com.apple.Maps system-play\n",
                  "line 2: \"com.apple.Maps\" cannot system-play (not running, or no such player)\n", {}},
             Case{"boot\nscreenshot " + folder + "\n", "line 2: cannot write the screenshot \"" + folder + "\"\n",
                  [folder] { std::filesystem::create_directories(folder); }},
             Case{"prefs set windowOpacity real 0.5\n",
                  "line 1: cannot write the preference file " + kPreferencesFile + "\n", preferencesInTheWay},
             Case{"prefs delete windowOpacity\n",
                  "line 1: cannot change the preference file " + kPreferencesFile + ", which is a folder, not a file\n",
                  preferencesInTheWay},
             Case{"prefs delete windowOpacity\n",
                  "line 1: cannot change the preference file " + kPreferencesFile +
                      ", which does not hold a property-list dictionary\n",
                  [this] { writeFile(kPreferencesFile, "not a property list"); }},
             Case{"boot\nunlock\nalert dismiss\nsettings open\nsettings tap Nowhere\n",
                  "line 5: no row titled \"Nowhere\" on the page \"Tarnwick\"\n", {}},
         }) {
        // When the case has a prepare step, it runs on the wiped root before the scenario does.
        const RunResult result = runFresh(c.scenario, c.prepare);
        EXPECT_EQ(result.status, 1) << c.scenario;
        EXPECT_EQ(result.errors, c.error) << c.scenario;
    }
}

// Deleting a key from a missing file and removing a missing file both succeed, and neither of them
// creates a file.
TEST_F(SimulatorRuns, RemovingWhatIsNotThereDoesNothing) {
    const RunResult result = runFresh("prefs delete windowOpacity\nprefs remove-file\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_FALSE(std::filesystem::exists(hostPath(kPreferencesFile)));
}

TEST_F(SimulatorRuns, AByteOrderMarkOpensTheFirstLineOnly) {
    EXPECT_EQ(runFresh("\xEF\xBB\xBF" "boot\ninspect\n").status, 0);
    const RunResult late = runFresh("boot\n\xEF\xBB\xBF" "inspect\n");
    EXPECT_EQ(late.status, 2);
    EXPECT_EQ(late.errors, "line 2: unknown command \"\\uFEFFinspect\"\n");
}

// "@CLASS" names the centre of the first visible view of the class: a view there that no
// touch can land on is refused as a point off the screen is, whether a tap or a finger that
// stays down would come down on it.
TEST_F(SimulatorRuns, AViewNoTouchCanLandOnIsNoTarget) {
    // The target named in every expected message.
    const std::string view = "the first visible view of the class \"TWGrabber\"";
    struct Case {
        const char* name;
        std::string theme;
        std::string beforeTheTouch;
        std::function<std::string(const std::string& centre)> why;
    };
    // Writes a theme whose frame starts at x 400. Prepare lays it down after the wipe so the
    // "Far.theme" case can find it; the other cases pick other themes.
    const auto writeFarTheme = [this] {
        writeFile("/Library/Tarnwick/themes/Far.theme/config.plist",
                  "<plist version=\"1.0\"><dict><key>frame</key><dict><key>x</key><real>400</real>"
                  "<key>width</key><real>42</real><key>height</key><real>110</real></dict></dict></plist>");
    };
    // One reason per case: the welcome alert still covers the grabber (no "alert dismiss" before
    // the touch), a missing theme leaves it with no size, or its centre lies past the right edge.
    for (const Case& c : {
             Case{"under the welcome alert", "Default.theme", "",
                  [&](const std::string& centre) {
                      return "a touch at the centre " + centre + " of " + view +
                             " lands on a view of the class \"SBAlertView\"";
                  }},
             Case{"of no size, its theme missing", "Missing.theme", "alert dismiss\n",
                  [&](const std::string&) { return view + " has no size (0 by 0 points)"; }},
             Case{"past the screen's right edge", "Far.theme", "alert dismiss\n",
                  [&](const std::string& centre) {
                      return "the centre " + centre + " of " + view + " is off the screen";
                  }},
         }) {
        // A tap and a held finger go through the same target check, so each case is tried both
        // ways.
        for (const std::string touch : {"tap", "touch down"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + touch);
            // Enables the tweak and auto-pin, picks the case's theme, then boots and unlocks. The
            // touch is always the scenario's last line.
            const std::string scenario =
                "prefs set tweakEnabled bool YES\nprefs set autoPinEnabled bool YES\n"
                "prefs set theme string " +
                c.theme + "\nboot\nunlock\n" + c.beforeTheTouch + touch + " @TWGrabber\n";
            const RunResult result = runFresh(scenario, writeFarTheme);
            std::ostringstream centre;
            // The view still exists after the failed run, so its centre is computed here to build
            // the message the simulator should have printed.
            const auto grabber = simulator_->touchscreen("test").firstVisibleView("TWGrabber");
            ASSERT_NE(grabber, nullptr);
            const CGPoint point = simulator_->touchscreen("test").centerOnScreen(*grabber);
            centre << point.x << " " << point.y;
            EXPECT_EQ(result.status, 1);
            // The failing line is the last one, so its number is the count of newlines. That is 6
            // without the extra dismiss and 7 with it.
            EXPECT_EQ(result.errors, "line " +
                                         std::to_string(std::count(scenario.begin(), scenario.end(), '\n')) +
                                         ": " + c.why(centre.str()) + "\n");
            // A refused "touch down" must leave no finger held.
            EXPECT_EQ(simulator_->heldFinger("test").fingerLocation(), std::nullopt);
        }
    }
}

// Three output lines come back: the first-run log line comes first, and the inspect's JSON comes
// last and must equal a fresh inspect of the same state.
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

// A second simulator on the same root finds the device described and booted earlier, with the same
// screen size, vendor identifier and preference file.
TEST_F(Simulator, ADeviceRootKeepsTheDeviceAndItsPreferencesAcrossRuns) {
    run({"device phone ios10 320x568", "boot", "unlock"});
    const auto vendorIdentifier = device().config().vendorIdentifier;

    // Unlike runFresh, restartSimulator keeps the root, so only the in-memory state starts over.
    restartSimulator();
    run("boot");
    EXPECT_FALSE(logged(kFirstRunLine)) << "the preference file is still there";
    EXPECT_EQ(device().config().screenSize, (CGSize{320, 568}));
    EXPECT_EQ(device().config().vendorIdentifier, vendorIdentifier);
    EXPECT_EQ(inspect()["window"]["applicationScale"], 0.84375);
    run("unlock");
    // On the second run, unlock finds the existing preference file and shows no welcome alert.
    EXPECT_TRUE(logged("[Tarnwick10: Tarnwick:334] INFO: [Tarnwick] Yay!! The File Exists! Has launched before"));
    EXPECT_EQ(inspect()["springboard"]["alerts"], json::array());
}

TEST_F(Simulator, PreferenceCommandsEditTheFileBeforeAndAfterBoot) {
    // A preference set before boot reaches the shown window. 0.6 comes back as its nearest
    // single-precision value, 0.6000000238418579.
    bootWithWindowShown({"prefs set windowOpacity real 0.6"});
    EXPECT_EQ(inspect()["window"]["alpha"], 0.6000000238418579);

    // After boot the prefs commands still write the file. Each type word stores its own
    // property-list type, and delete removes the key.
    run({"prefs set videoHiding bool YES", "prefs set quickSwitchEnabled bool NO",
         "prefs set quickSwitchItemCount int 4", "prefs set startupApp string \"com.x.A\"",
         "prefs delete windowOpacity"});
    auto preferences = readPlist(kPreferencesFile);
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->boolValue("videoHiding"));
    // contains is checked apart from boolValue, so a stored NO is told apart from a missing key.
    EXPECT_TRUE(preferences->contains("quickSwitchEnabled"));
    EXPECT_FALSE(preferences->boolValue("quickSwitchEnabled"));
    EXPECT_EQ(preferences->integerValue("quickSwitchItemCount"), 4);
    EXPECT_EQ(preferences->stringValue("startupApp"), "com.x.A");
    EXPECT_FALSE(preferences->contains("windowOpacity"));

    // remove-file deletes the whole file, and deleting a key afterwards must not create it again.
    run("prefs remove-file");
    EXPECT_FALSE(std::filesystem::exists(hostPath(kPreferencesFile)));
    run("prefs delete theme");
    EXPECT_FALSE(std::filesystem::exists(hostPath(kPreferencesFile))) << "deleting from no file makes none";
}

// Escapes inside quotes reach the typed text: \n and \t become a line break and a tab, while \\n
// becomes a backslash followed by n.
TEST_F(Simulator, QuotedTextMayHoldLineBreaksAndTabs) {
    run({"boot", "unlock", "alert dismiss", "settings open", "settings tap \"Report a Bug\"", "wait 0.3",
         "settings type \"It froze.\\nSteps:\\t1. open\\\\n\"", "settings alert Send", "wait 1"});
    const json reports = inspect()["backend"]["twserver"]["Bug_Reports"];
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["fields"]["details"], "It froze.\nSteps:\t1. open\\n");
}

// Writing any preference before the first boot creates the file, so boot skips the first-run path
// and writes no defaults. A window appears only when tweakEnabled is also YES.
TEST_F(Simulator, PreferencesSetBeforeTheFirstBootSkipTheFirstRun) {
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "not enabled");
        restartSimulator();
        std::filesystem::remove_all(root());
        run("prefs set quickSwitchEnabled bool YES");
        if (enabled) run("prefs set tweakEnabled bool YES");
        run("boot");
        EXPECT_FALSE(logged(kFirstRunLine));
        const auto preferences = readPlist(kPreferencesFile);
        ASSERT_TRUE(preferences);
        EXPECT_FALSE(preferences->contains("theme")) << "no defaults written";
        EXPECT_EQ(inspect()["window"].is_object(), enabled) << "a window only where the preferences enable it";
    }
}

// The startup app name holds a Latin-1 byte, so it is not UTF-8. When it is logged, that byte
// becomes U+FFFD.
TEST_F(Simulator, TextFromFilesThatIsNotUTF8ReachesTheOutputMended) {
    writeFile(kPreferencesFile, "<plist version=\"1.0\"><dict><key>tweakEnabled</key><true/>"
                                "<key>autoPinEnabled</key><true/><key>startupApp</key><string>Caf\xE9</string>"
                                "</dict></plist>");
    run({"boot", "unlock"});
    const auto lines = outputLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[Tarnwick10: Tarnwick:124] WARN: Startup app: Caf\uFFFD"),
              lines.end());
}

// The PNG is checked against the fixture device's screen: it must be 750 by 1334 pixels.
TEST_F(Simulator, ScreenshotWritesAPictureOfTheWholeScreen) {
    const auto file = root() / "shots" / "home.png";
    run({"boot", "screenshot " + file.string()});
    // CairoSurface owns the surface and destroys it. A failed load still returns a surface, and
    // its status reports the error.
    const drawing::CairoSurface picture(cairo_image_surface_create_from_png(file.c_str()));
    ASSERT_EQ(cairo_surface_status(picture.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture.get()), 750);
    EXPECT_EQ(cairo_image_surface_get_height(picture.get()), 1334);
}

}  // namespace
