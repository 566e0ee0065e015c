// Booting, time, the preference file, screenshots and the state dump.
#include "Command.h"
#include "Simulator.h"

#include "TWHelper.h"

#include "device/Phone.h"
#include "preferences/PreferenceFiles.h"
#include "springboard/SpringBoard.h"
#include "uikit/Renderer.h"

#include <ostream>

namespace sim {

namespace {

using tarnwick::kPreferencesDomain;

// Only the exact uppercase words count, matching the help text. "yes" or "1" is a ScenarioError.
bool parseYesNo(const std::string& word) {
    if (word == "YES") return true;
    if (word == "NO") return false;
    throw ScenarioError("a bool is YES or NO, not " + quoteInput(word));
}

// The type word picks the parser. `prefs set k int 3` stores an integer, while `real 3` stores a
// number. An unknown type is a ScenarioError, not a string.
platform::PreferenceValue parsePreferenceValue(const std::string& type, const std::string& text) {
    if (type == "bool") return parseYesNo(text);
    if (type == "int") return parseInteger(text, "the value");
    if (type == "real") return parseNumber(text, "the value");
    if (type == "string") return text;
    throw ScenarioError("the type is bool, int, real or string, not " + quoteInput(type));
}

void boot(Simulator& simulator, const Command& command, const Words& words) {
    // The line must be the command's name alone.
    command.expectWords(words, 1, 1);
    simulator.boot();
}

void wait(Simulator& simulator, const Command& command, const Words& words) {
    // The line is the name plus one duration. The device must already be booted, since it is
    // looked up under the command's name.
    command.expectWords(words, 2, 2);
    const double seconds = parseNumber(words[1], "the time to wait", kDuration);
    simulator.bootedDevice(command.name).advance(seconds);
}

// As the Settings application's preference framework writes them, before or after boot.
// Removing a file or a key that is not there does nothing; a write that cannot happen fails.
void editPreferences(Simulator& simulator, const Command& command, const Words& words) {
    // Checked before words[1] is read, so a bare `prefs` gives the usage instead of reading past
    // the end.
    if (words.size() < 2) throw ScenarioError("usage: " + command.usage);
    // The preference file is reached through the device root, so these edits work before the first
    // boot as well as after.
    const platform::FileSystem files(simulator.options().root);
    const std::string path = platform::preferencesPath(kPreferencesDomain);
    auto cannot = [&path](const std::string& what) {
        return CommandFailure("cannot " + what + " the preference file " + path);
    };
    const std::string& verb = words[1];
    if (verb == "remove-file") {
        command.expectWords(words, 2, 2);
        // Existence is checked first, so removing an absent file succeeds quietly. Only a failed
        // removal of a present file throws.
        if (files.fileExistsAtPath(path) && !files.removeItemAtPath(path)) throw cannot("remove");
    } else if (verb == "delete") {
        command.expectWords(words, 3, 3);
        // Filled by removePreference and placed after "which" in the message.
        std::string why;
        if (files.fileExistsAtPath(path) && !platform::removePreference(files, kPreferencesDomain, words[2], &why))
            throw CommandFailure("cannot change the preference file " + path + ", which " + why);
    } else if (verb == "set") {
        command.expectWords(words, 5, 5);
        // Parsed before anything is installed, so a bad type or value leaves the device folder
        // untouched.
        const platform::PreferenceValue value = parsePreferenceValue(words[3], words[4]);
        // Installs the package before the first write. Per the help text, a file made now makes
        // SpringBoard skip its first run.
        simulator.ensureInstalled();
        if (!platform::setPreference(files, kPreferencesDomain, words[2], value)) throw cannot("write");
    } else {
        throw ScenarioError("usage: " + command.usage);
    }
}

void screenshot(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 2);
    platform::Phone& device = simulator.bootedDevice(command.name);
    const std::filesystem::path file = words[1];
    std::error_code ignored;
    // Errors making parent folders are ignored here. Any failure shows up when writeScreenshot
    // cannot write the file.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    if (!platform::writeScreenshot(springboard::screenWindows(device), device.config().screenSize,
                                   springboard::screenOrientation(device), 2, file))
        throw CommandFailure("cannot write the screenshot " + quoteInput(words[1]));
}

void inspect(Simulator& simulator, const Command& command, const Words& words) {
    // dump with indent -1 writes compact JSON without line breaks, so each inspect prints exactly
    // one line.
    command.expectWords(words, 1, 1);
    // Text that came from files on disk may be anything: it shows as U+FFFD, and the line
    // stays valid JSON.
    simulator.out() << simulator.inspect().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace

// Each entry gives a name, its usage, its help text, a flag and its handler. The handlers throw
// ScenarioError for malformed lines and CommandFailure for lines the device cannot carry out.
std::vector<Command> deviceCommands() {
    return {
        {"boot", "boot", "start SpringBoard, which loads the libraries and finishes launching", false, boot},
        {"wait", "wait SECONDS", "let time pass on the device clock", false, wait},
        {"prefs", "prefs set KEY bool|int|real|string VALUE | prefs delete KEY | prefs remove-file",
         "edit the preference file as the Settings application would (bool: YES or NO); on a new device, "
         "prefs set before the first boot makes the file, so SpringBoard skips its first run: no defaults "
         "are written and no window shows until the preferences enable it (tweakEnabled YES) and "
         "SpringBoard starts again",
         false,
         editPreferences},
        {"screenshot", "screenshot FILE", "draw the screen to a PNG file", false, screenshot},
        {"inspect", "inspect",
         "print the state as one line of JSON: rectangles [x, y, width, height], colours [red, green, "
         "blue, alpha] from 0 to 1, an image as its file's device path or icon:BUNDLE",
         false, inspect},
    };
}

}  // namespace sim
