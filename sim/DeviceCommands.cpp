// Booting, time, the preference file, screenshots and the state dump.
#include "Command.h"
#include "Simulator.h"

#include "device/Device.h"
#include "preferences/PreferenceFiles.h"
#include "springboard/SpringBoard.h"
#include "uikit/Renderer.h"

#include <ostream>

namespace sim {

namespace {

const char* kPreferencesDomain = "com.veskaro.tarnwick-preferences";

bool parseYesNo(const std::string& word) {
    if (word == "YES") return true;
    if (word == "NO") return false;
    throw ScenarioError("a bool is YES or NO, not \"" + word + "\"");
}

platform::PreferenceValue parsePreferenceValue(const std::string& type, const std::string& text) {
    if (type == "bool") return parseYesNo(text);
    if (type == "int") return parseInteger(text, "the value");
    if (type == "real") return parseNumber(text, "the value");
    if (type == "string") return text;
    throw ScenarioError("the type is bool, int, real or string, not \"" + type + "\"");
}

void boot(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 1, 1);
    simulator.boot();
}

void wait(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 2);
    const double seconds = parseNumber(words[1], "the time to wait");
    if (seconds < 0) throw ScenarioError("the time to wait cannot be negative");
    simulator.bootedDevice(command.name).advance(seconds);
}

// As the Settings application's preference framework writes them, before or after boot.
void editPreferences(Simulator& simulator, const Command& command, const Words& words) {
    if (words.size() < 2) throw ScenarioError("usage: " + command.usage);
    const platform::FileSystem files(simulator.options().root);
    const std::string& verb = words[1];
    if (verb == "remove-file") {
        command.expectWords(words, 2, 2);
        files.removeItemAtPath(platform::preferencesPath(kPreferencesDomain));
    } else if (verb == "delete") {
        command.expectWords(words, 3, 3);
        platform::removePreference(files, kPreferencesDomain, words[2]);
    } else if (verb == "set") {
        command.expectWords(words, 5, 5);
        const platform::PreferenceValue value = parsePreferenceValue(words[3], words[4]);
        simulator.ensureInstalled();
        platform::setPreference(files, kPreferencesDomain, words[2], value);
    } else {
        throw ScenarioError("usage: " + command.usage);
    }
}

void screenshot(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 2);
    platform::Device& device = simulator.bootedDevice(command.name);
    const std::filesystem::path file = words[1];
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    if (!platform::writeScreenshot(springboard::screenWindows(device), device.config().screenSize,
                                   springboard::screenOrientation(device), 2, file))
        throw ScenarioError("cannot write the screenshot \"" + words[1] + "\"");
}

void inspect(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 1, 1);
    simulator.out() << simulator.inspect().dump() << "\n";
}

}  // namespace

std::vector<Command> deviceCommands() {
    return {
        {"boot", "boot", "start SpringBoard, which loads the libraries and finishes launching", false, boot},
        {"wait", "wait SECONDS", "let time pass on the device clock", false, wait},
        {"prefs", "prefs set KEY bool|int|real|string VALUE | prefs delete KEY | prefs remove-file",
         "edit the preference file as the Settings application would (bool: YES or NO)", false,
         editPreferences},
        {"screenshot", "screenshot FILE", "draw the screen to a PNG file", false, screenshot},
        {"inspect", "inspect", "print the state as one line of JSON", false, inspect},
    };
}

}  // namespace sim
