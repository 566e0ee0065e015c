// SpringBoard's own events: the app switcher, badges, notifications, the hardware
// screenshot, the keyboard, Darwin notices posted from outside (as another process would),
// and the video players inside applications.
#include "Command.h"
#include "Simulator.h"

#include "device/Phone.h"
#include "device/apps/VideoActions.h"
#include "springboard/BBServer.h"
#include "springboard/Keyboard.h"
#include "springboard/SBApplication.h"
#include "springboard/SBDeckSwitcherViewController.h"
#include "springboard/SBScreenshotManager.h"

namespace sim {

namespace {

// A line the phone could not carry out.
void failWhen(bool failed, const std::string& why) {
    // A CommandFailure makes run exit with status 1, where a ScenarioError gives 2.
    if (failed) throw CommandFailure(why);
}

std::string noApplication(const std::string& bundle) {
    // The same message for badge and notify, whose SpringBoard calls report an unknown bundle by
    // returning false.
    return "no application " + quoteInput(bundle) + " is installed";
}

void switcher(Simulator& simulator, const Command& command, const Words& words) {
    // Takes two or three words in all; each verb below then checks its exact count.
    command.expectWords(words, 2, 3);
    platform::Phone& device = simulator.bootedDevice(command.name);
    const std::string& verb = words[1];
    if (verb == "show" && words.size() == 2) {
        // Refused when the switcher is already showing or the phone is locked, as the message
        // says.
        failWhen(!springboard::showSwitcher(device), "the switcher cannot show now (showing already, or locked)");
    } else if ((verb == "open" || verb == "remove") && words.size() == 3) {
        // open and remove both act on cards that are showing, so the switcher must be up first.
        failWhen(!springboard::isSwitcherShowing(device), "the switcher is not showing (switcher show first)");
        const std::optional<std::string> card =
            verb == "open" && words[2] == "home" ? std::nullopt : std::optional<std::string>(words[2]);
        const bool done = verb == "open" ? springboard::dismissSwitcher(device, card)
                                         : springboard::removeFromSwitcher(device, words[2]);
        // Either call returning false means no card matched the word, whatever the verb.
        failWhen(!done, "the switcher shows no card " + quoteInput(words[2]));
    } else {
        // Reached by an unknown verb, or by a known one with the wrong number of words, such as
        // "switcher show x".
        throw ScenarioError("usage: " + command.usage);
    }
}

void badge(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 3, 3);
    std::optional<platform::BadgeValue> value;
    // "none" leaves the value empty, which removes the badge; any other word is parsed as a number
    // or a text, as the summary describes.
    if (words[2] != "none") value = parseBadgeValue(words[2]);
    failWhen(!springboard::setBadge(simulator.bootedDevice(command.name), words[1], value), noApplication(words[1]));
}

void notify(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 4, 4);
    // Takes the bundle, title and message as three words; double quotes let a title or message
    // hold spaces.
    failWhen(!springboard::publishBulletin(simulator.bootedDevice(command.name), words[1], words[2], words[3]),
             noApplication(words[1]));
}

void screenshotButton(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 1, 1);
    // The screenshot's result is not checked, so this line does not fail here.
    springboard::takeScreenshot(simulator.bootedDevice(command.name));
}

void keyboard(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 2);
    platform::Phone& device = simulator.bootedDevice(command.name);
    if (words[1] == "show") springboard::showKeyboard(device);
    else if (words[1] == "hide") springboard::hideKeyboard(device);
    else throw ScenarioError("usage: " + command.usage);
}

void darwin(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 2);
    // The name is checked before any device is needed, so a bad name is reported even before boot.
    expectName(words[1], "the notification name");
    simulator.bootedDevice(command.name).darwin().postNotification(words[1]);
}

void video(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 3, 3);
    // Which player takes which action depends on the application; a word none takes is no action.
    if (!apps::isVideoAction(words[2])) throw ScenarioError("usage: " + command.usage);
    failWhen(!apps::performVideoAction(simulator.bootedDevice(command.name), words[1], words[2]),
             quoteInput(words[1]) + " cannot " + words[2] + " (not running, or no such player)");
}

}  // namespace

// Entries take the same fields in the same order as the SpringBoard commands; none of them has the
// flag set.
std::vector<Command> springBoardEventCommands() {
    return {
        {"switcher", "switcher show | switcher open BUNDLE|home | switcher remove BUNDLE",
         "the app switcher: show it (a double press of home), leave it for an application's card or "
         "the home screen, or swipe a card away (the application ends)",
         false, switcher},
        {"badge", "badge BUNDLE VALUE|none",
         "an application's badge changes: a plain integer (digits, no leading zero) is a number, anything "
         "else (00, -3, New) a text; none removes it",
         false, badge},
        {"notify", "notify BUNDLE \"Title\" \"Message\"",
         "an application posts a notification; its banner breaks its text into lines at \\n and "
         "where a line grows too wide",
         false, notify},
        {"screenshot-button", "screenshot-button",
         "press home and lock together: SpringBoard saves a screenshot into the camera roll", false,
         screenshotButton},
        {"keyboard", "keyboard show|hide", "SpringBoard's keyboard comes up or goes away", false, keyboard},
        {"darwin", "darwin NAME", "post a Darwin notification, as another process would", false, darwin},
        {"video", "video BUNDLE ACTION",
         "a video player of a running application: system-fullscreen-enter|system-fullscreen-exit|"
         "system-play|system-pause (any application), player-appear|player-disappear (YouTube "
         "com.google.ios.youtube, Netflix com.netflix.Netflix, Photos com.apple.mobileslideshow), "
         "fullscreen-yes|fullscreen-no (Tumblr com.tumblr.tumblr)",
         false, video},
    };
}

}  // namespace sim
