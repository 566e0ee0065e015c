// The step that follows the window's creation at SpringBoard's launch: whether the window
// starts hidden, and the pin of the start-up application.
#include "support/SideWindowFixture.h"

#include "Startup.h"
#include "TWGrabber.h"
#include "TWWindow.h"

#include "springboard/SpringBoard.h"
#include "uikit/UIImageView.h"

#include <string>

namespace {

using nlohmann::json;
using testing_support::kNoBundleLine;
using testing_support::kSafari;

constexpr const char* kMail = "com.apple.mobilemail";  // badge 12
const std::string kStartupAppLine = "[Tarnwick10: Tarnwick:124] WARN: Startup app: ";

class StartupPin : public testing_support::SideWindowFixture {
protected:
    // The start-up lines and traces of the output, in order: the WARN line ("startupApp X"),
    // the error line of a pin of none ("no bundle"), and the traced events.
    std::string startupEvents() const {
        std::string joined;
        auto add = [&](const std::string& event) { joined += (joined.empty() ? "" : "|") + event; };
        for (const std::string& line : outputLines()) {
            if (line.starts_with(kStartupAppLine))
                add("startupApp " + line.substr(kStartupAppLine.size()));
            else if (line == kNoBundleLine)
                add("no bundle");
            else if (line.starts_with("trace: home") || line.starts_with("trace: launch") ||
                     line.starts_with("trace: hosting"))
                add(line.substr(7));
        }
        return joined;
    }
};

TEST_F(StartupPin, TheFirstLaunchStartsHidden) {
    run({"boot", "unlock", "alert dismiss", "wait 1"});
    EXPECT_EQ(visibility(), "hidden");
    EXPECT_EQ(windowState()["isOpen"], false);
    EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], nullptr);
}

TEST_F(StartupPin, AutoPinWithoutAStartupAppStartsShownWithNothingPinned) {
    for (const char* startupApp : {"prefs delete startupApp", "prefs set startupApp string \"\""}) {
        SCOPED_TRACE(startupApp);
        restartSimulator(true);
        bootUnlocked({startupApp});
        EXPECT_EQ(visibility(), "shown");
        EXPECT_EQ(windowState()["isOpen"], false);
        EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], nullptr);
        EXPECT_EQ(startupEvents(), "");
    }
}

TEST_F(StartupPin, AnInstalledStartupAppIsPinnedAfterAHomePress) {
    bootUnlocked({"prefs set startupApp string " + std::string(kMail)});
    // The application is not running yet, so the stop between the two changes nothing here.
    EXPECT_EQ(startupEvents(),
              "startupApp com.apple.mobilemail|home|launch com.apple.mobilemail suspended|"
              "hosting com.apple.mobilemail on");
    const json w = windowState();
    EXPECT_EQ(visibility(), "shown");
    EXPECT_EQ(w["isOpen"], false);
    EXPECT_EQ(w["currentHostedBundleIdentifier"], kMail);
    EXPECT_EQ(w["contextView"]["hosts"], kMail);
    EXPECT_TRUE(window().grabber()->iconImageView()->image());
    EXPECT_EQ(window().grabber()->badge()->text(), "12");
}

TEST_F(StartupPin, AnUnknownStartupAppGoesHomeAndPinsNothing) {
    bootUnlocked({"prefs set startupApp string com.example.unknown"});
    EXPECT_EQ(startupEvents(), "startupApp com.example.unknown|home|no bundle");
    EXPECT_EQ(visibility(), "shown");
    EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], nullptr);
}

// The launch step run again with a spy on SpringBoard, the start-up application now hosted,
// shows the stop between the home press and the pin, and which message the press is.
TEST_F(StartupPin, TheStepPressesHomeThenStopsThenPinsWithTheMessageOfTheSystemVersion) {
    struct Case {
        const char* deviceLine;
        const char* press;
    };
    for (const Case& c : {Case{"device ios9", "_handleMenuButtonEvent"},
                          Case{"device ios10", "_simulateHomeButtonPressWithCompletion:"}}) {
        SCOPED_TRACE(c.deviceLine);
        restartSimulator(true);
        bootUnlocked({c.deviceLine, "prefs set startupApp string " + std::string(kMail)});
        std::string trace;
        auto note = [&trace](const std::string& token) { trace += (trace.empty() ? "" : "|") + token; };
        device().setTraceListener([&](const std::string& event) {
            if (!event.starts_with("darwin")) note(event);
        });
        spyOnHomePresses(note);
        auto board = springboard::springBoardApplication(device());
        tarnwick::Startup(overlay()).launchStep(*board);
        EXPECT_EQ(trace, "home|" + std::string(c.press) +
                             "|hosting com.apple.mobilemail off|launch com.apple.mobilemail suspended|"
                             "hosting com.apple.mobilemail on");
        EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], kMail);
    }
}

TEST_F(StartupPin, ARespringPinsTheStartupAppAgain) {
    bootUnlocked({"prefs set startupApp string " + std::string(kMail)});
    pin(kSafari);
    run({"respring", "unlock", "wait 1"});
    const json w = windowState();
    EXPECT_EQ(w["currentHostedBundleIdentifier"], kMail);
    EXPECT_EQ(w["contextView"]["hosts"], kMail);
    EXPECT_EQ(visibility(), "shown");
    EXPECT_EQ(logCount(kStartupAppLine + kMail), 2);
}

}  // namespace
