#include "Simulator.h"

#include "PhoneState.h"
#include "Installer.h"
#include "Scenario.h"

#include "activator/LAActivator.h"
#include "device/Device.h"
#include "device/Process.h"
#include "device/Touchscreen.h"
#include "preferences/PreferenceFiles.h"
#include "springboard/Rotation.h"
#include "springboard/SBAlertItemsController.h"
#include "springboard/SBHomeHardwareButton.h"
#include "springboard/SBLockScreenManager.h"
#include "springboard/SpringBoard.h"
#include "uikit/Renderer.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace sim {

namespace {

const char* kPreferencesDomain = "com.veskaro.tarnwick-preferences";
// How far a swipe moves the finger.
constexpr double kSwipeDistance = 100;

void expectWords(const std::vector<std::string>& words, std::size_t least, std::size_t most,
                 const std::string& usage) {
    if (words.size() < least || words.size() > most) throw ScenarioError("usage: " + usage);
}

platform::BadgeValue parseBadge(const std::string& text) {
    try {
        return parseInteger(text, "badge");
    } catch (const ScenarioError&) {
        return text;
    }
}

bool parseYesNo(const std::string& word) {
    if (word == "YES") return true;
    if (word == "NO") return false;
    throw ScenarioError("a bool is YES or NO, not \"" + word + "\"");
}

}  // namespace

Simulator::Simulator(Options options, std::ostream& out) : options_(std::move(options)), out_(out) {
    if (auto stored = platform::loadDeviceConfig(options_.root)) {
        config_ = *stored;
    } else {
        config_.apps = platform::DeviceConfig::defaultApps();
        config_.vendorIdentifier = platform::makeUUIDString();
    }
}

Simulator::~Simulator() = default;

const std::map<std::string, Simulator::Command>& Simulator::commands() {
    static const std::map<std::string, Command> table = {
        {"device", {"device phone|tablet ios9|ios10|cf=NUMBER WIDTHxHEIGHT",
                    "set-up: the kind of phone (default: phone ios10 375x667); any of the three, in any order",
                    true, &Simulator::deviceCommand}},
        {"app", {"app BUNDLE \"Name\" [badge=VALUE]",
                 "set-up: an installed application; the first app line replaces the default set",
                 true, &Simulator::appCommand}},
        {"boot", {"boot", "start SpringBoard, which loads the libraries and finishes launching",
                  false, &Simulator::bootCommand}},
        {"unlock", {"unlock", "unlock the user interface", false, &Simulator::unlockCommand}},
        {"lock", {"lock", "lock the user interface", false, &Simulator::lockCommand}},
        {"wait", {"wait SECONDS", "let time pass on the device clock", false, &Simulator::waitCommand}},
        {"alert", {"alert dismiss", "tap the button of the alert on top", false, &Simulator::alertCommand}},
        {"prefs", {"prefs set KEY bool|int|real|string VALUE | prefs delete KEY | prefs remove-file",
                   "edit the preference file as the Settings application would (bool: YES or NO)",
                   false, &Simulator::prefsCommand}},
        {"screenshot", {"screenshot FILE", "draw the screen to a PNG file", false,
                        &Simulator::screenshotCommand}},
        {"inspect", {"inspect", "print the state as one line of JSON", false, &Simulator::inspectCommand}},
        {"launch", {"launch BUNDLE", "bring an application to the front (starting it when needed)",
                    false, &Simulator::launchCommand}},
        {"home", {"home", "press the home button, as the device's system version delivers it", false,
                  &Simulator::homeCommand}},
        {"rotate", {"rotate N",
                    "turn the device to orientation N (1 portrait, 2 upside down, 3 and 4 landscape, "
                    "5 face up, 6 face down, 0 unknown)",
                    false, &Simulator::rotateCommand}},
        {"activator", {"activator EVENT",
                       "fire an Activator event (e.g. libactivator.lock.hold.short) at its listener",
                       false, &Simulator::activatorCommand}},
        {"tap", {"tap X Y | tap @CLASS",
                 "tap a point, or the centre of the first visible view of a runtime class (e.g. "
                 "@TWGrabber), in screen coordinates of the current interface orientation",
                 false, &Simulator::tapCommand}},
        {"drag", {"drag X Y DX DY [SECONDS] | drag @CLASS DX DY [SECONDS]",
                  "a pan at 60 Hz by DX, DY over SECONDS (default 0.25), released with its last velocity",
                  false, &Simulator::dragCommand}},
        {"swipe", {"swipe right X Y", "a quick swipe to the right from a point", false,
                   &Simulator::swipeCommand}},
        {"respring", {"respring", "restart SpringBoard, which loads the libraries afresh", false,
                      &Simulator::respringCommand}},
    };
    return table;
}

std::string Simulator::help() {
    std::ostringstream text;
    text << "usage: tarnwick-sim [--root DIR] [--trace] [SCENARIO]\n\n"
            "Boots a simulated phone and runs a scenario (standard input when no file is given):\n"
            "one command per line, '#' starts a comment, double quotes group words.\n"
            "Without --root the device lives in a new temporary folder (a first install);\n"
            "with it, a folder that holds a device is used as it is.\n"
            "--trace prints traced events as lines beginning \"trace: \".\n"
            "Exit status: 0 when every line ran, 2 on a malformed line, 1 on an internal failure.\n\n"
            "Commands:\n";
    for (const auto& [name, command] : commands())
        text << "  " << command.usage << "\n      " << command.summary << "\n";
    return text.str();
}

void Simulator::execute(const std::string& line) {
    const Words words = splitWords(line);
    if (words.empty()) return;
    auto it = commands().find(words[0]);
    if (it == commands().end()) throw ScenarioError("unknown command \"" + words[0] + "\"");
    if (it->second.setUp && device_)
        throw ScenarioError("\"" + words[0] + "\" describes the device and must come before boot");
    (this->*(it->second.handler))(words);
    runUntilIdle();
}

int Simulator::run(std::istream& scenario, std::ostream& errors) {
    std::string line;
    for (int number = 1; std::getline(scenario, line); ++number) {
        try {
            execute(line);
        } catch (const ScenarioError& error) {
            errors << "line " << number << ": " << error.what() << "\n";
            return 2;
        }
    }
    return 0;
}

void Simulator::runUntilIdle() {
    if (device_) device_->runUntilIdle();
}

platform::Device& Simulator::bootedDevice(const char* command) {
    if (!device_) throw ScenarioError(std::string("\"") + command + "\" needs a booted device (boot first)");
    return *device_;
}

nlohmann::json Simulator::inspect() const {
    if (!device_) return {{"time", 0}, {"window", nullptr}, {"springboard", nullptr}};
    return sim::inspect(*device_);
}

void Simulator::deviceCommand(const Words& words) {
    const std::string usage = commands().at("device").usage;
    expectWords(words, 2, 4, usage);
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "phone") config_.idiom = platform::Idiom::phone;
        else if (word == "tablet") config_.idiom = platform::Idiom::tablet;
        else if (word == "ios9") config_.coreFoundationVersion = 1240.10;
        else if (word == "ios10") config_.coreFoundationVersion = 1348.00;
        else if (word.starts_with("cf=")) config_.coreFoundationVersion = parseNumber(word.substr(3), "cf");
        else if (auto x = word.find('x'); x != std::string::npos) {
            const double width = parseNumber(word.substr(0, x), "the screen width");
            const double height = parseNumber(word.substr(x + 1), "the screen height");
            if (width <= 0 || height <= 0) throw ScenarioError("the screen size must be positive");
            config_.screenSize = {width, height};
        } else {
            throw ScenarioError("usage: " + usage);
        }
    }
    config_.systemVersion = platform::DeviceConfig::systemVersionFor(config_.coreFoundationVersion);
}

void Simulator::appCommand(const Words& words) {
    expectWords(words, 3, 4, commands().at("app").usage);
    if (!customApps_) config_.apps.clear();
    customApps_ = true;
    platform::InstalledApp app{words[1], words[2], std::nullopt};
    if (words.size() == 4) {
        if (!words[3].starts_with("badge=")) throw ScenarioError("usage: " + commands().at("app").usage);
        app.badge = parseBadge(words[3].substr(6));
    }
    if (auto* existing = config_.app(app.bundleIdentifier)) *existing = app;
    else config_.apps.push_back(app);
}

void Simulator::bootCommand(const Words& words) {
    expectWords(words, 1, 1, "boot");
    if (device_) throw ScenarioError("the device is already booted");
    if (!holdsDevice(options_.root)) installDevice(options_.root, options_.package);
    platform::saveDeviceConfig(options_.root, config_);
    device_ = std::make_unique<platform::Device>(options_.root, config_);
    device_->log().setListener([this](const platform::LogEntry& entry) { out_ << entry.text << "\n"; });
    if (options_.trace)
        device_->setTraceListener([this](const std::string& event) { out_ << "trace: " << event << "\n"; });
    springboard::boot(*device_);
    touchscreen_ = std::make_unique<platform::Touchscreen>(*device_);
}

void Simulator::unlockCommand(const Words& words) {
    expectWords(words, 1, 1, "unlock");
    platform::Device& device = bootedDevice("unlock");
    device.springBoard()->sharedInstance<SBLockScreenManager>()->unlockUIFromSource(0);
}

void Simulator::lockCommand(const Words& words) {
    expectWords(words, 1, 1, "lock");
    platform::Device& device = bootedDevice("lock");
    device.springBoard()->sharedInstance<SBLockScreenManager>()->lockUI();
}

void Simulator::waitCommand(const Words& words) {
    expectWords(words, 2, 2, "wait SECONDS");
    const double seconds = parseNumber(words[1], "the time to wait");
    if (seconds < 0) throw ScenarioError("the time to wait cannot be negative");
    bootedDevice("wait").advance(seconds);
}

void Simulator::alertCommand(const Words& words) {
    expectWords(words, 2, 2, "alert dismiss");
    if (words[1] != "dismiss") throw ScenarioError("usage: alert dismiss");
    platform::Device& device = bootedDevice("alert");
    device.springBoard()->sharedInstance<SBAlertItemsController>()->dismissTopAlert();
}

void Simulator::prefsCommand(const Words& words) {
    const std::string usage = commands().at("prefs").usage;
    if (words.size() < 2) throw ScenarioError("usage: " + usage);
    const platform::FileSystem files(options_.root);
    const std::string& verb = words[1];
    if (verb == "remove-file") {
        expectWords(words, 2, 2, usage);
        files.removeItemAtPath(platform::preferencesPath(kPreferencesDomain));
    } else if (verb == "delete") {
        expectWords(words, 3, 3, usage);
        platform::removePreference(files, kPreferencesDomain, words[2]);
    } else if (verb == "set") {
        expectWords(words, 5, 5, usage);
        platform::PreferenceValue value;
        const std::string& type = words[3];
        const std::string& text = words[4];
        if (type == "bool") value = parseYesNo(text);
        else if (type == "int") value = parseInteger(text, "the value");
        else if (type == "real") value = parseNumber(text, "the value");
        else if (type == "string") value = text;
        else throw ScenarioError("the type is bool, int, real or string, not \"" + type + "\"");
        if (!holdsDevice(options_.root)) installDevice(options_.root, options_.package);
        platform::setPreference(files, kPreferencesDomain, words[2], value);
    } else {
        throw ScenarioError("usage: " + usage);
    }
}

void Simulator::screenshotCommand(const Words& words) {
    expectWords(words, 2, 2, "screenshot FILE");
    platform::Device& device = bootedDevice("screenshot");
    const std::filesystem::path file = words[1];
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    if (!platform::writeScreenshot(springboard::screenWindows(device), device.config().screenSize,
                                   springboard::screenOrientation(device), 2, file))
        throw ScenarioError("cannot write the screenshot \"" + words[1] + "\"");
}

void Simulator::launchCommand(const Words& words) {
    expectWords(words, 2, 2, "launch BUNDLE");
    auto springBoard = springboard::springBoardApplication(bootedDevice("launch"));
    if (!springBoard->launchApplicationWithIdentifierSuspended(words[1], false))
        throw ScenarioError("no application \"" + words[1] + "\" is installed");
}

void Simulator::homeCommand(const Words& words) {
    expectWords(words, 1, 1, "home");
    springboard::pressHomeButton(bootedDevice("home"));
}

void Simulator::rotateCommand(const Words& words) {
    expectWords(words, 2, 2, "rotate N");
    const long long orientation = parseInteger(words[1], "the orientation");
    if (!springboard::rotateDevice(bootedDevice("rotate"), orientation))
        throw ScenarioError("the orientation is a number from 0 to 6");
}

void Simulator::activatorCommand(const Words& words) {
    expectWords(words, 2, 2, "activator EVENT");
    platform::Device& device = bootedDevice("activator");
    if (auto activator = LAActivator::sharedInstance(*device.springBoard())) activator->sendEvent(words[1]);
}

CGPoint Simulator::screenPoint(const Words& words, std::size_t index, std::size_t& used) {
    if (index < words.size() && words[index].starts_with("@")) {
        used = 1;
        const std::string className = words[index].substr(1);
        auto centre = touchscreen_->centerOfFirstVisibleView(className);
        if (!centre) throw ScenarioError("no visible view of the class " + className + " is on the screen");
        return *centre;
    }
    if (index + 1 >= words.size()) throw ScenarioError("a point is X Y or @CLASS");
    used = 2;
    return {parseNumber(words[index], "X"), parseNumber(words[index + 1], "Y")};
}

void Simulator::tapCommand(const Words& words) {
    const std::string usage = commands().at("tap").usage;
    expectWords(words, 2, 3, usage);
    bootedDevice("tap");
    std::size_t used = 0;
    const CGPoint point = screenPoint(words, 1, used);
    if (1 + used != words.size()) throw ScenarioError("usage: " + usage);
    touchscreen_->tap(point);
}

void Simulator::dragCommand(const Words& words) {
    const std::string usage = commands().at("drag").usage;
    expectWords(words, 4, 6, usage);
    bootedDevice("drag");
    std::size_t used = 0;
    const CGPoint start = screenPoint(words, 1, used);
    const std::size_t rest = 1 + used;
    if (words.size() < rest + 2 || words.size() > rest + 3) throw ScenarioError("usage: " + usage);
    const CGPoint delta{parseNumber(words[rest], "DX"), parseNumber(words[rest + 1], "DY")};
    double seconds = 0.25;
    if (words.size() == rest + 3) seconds = parseNumber(words[rest + 2], "the duration");
    if (seconds <= 0) throw ScenarioError("the duration must be positive");
    touchscreen_->drag(start, delta, seconds);
}

void Simulator::swipeCommand(const Words& words) {
    const std::string usage = commands().at("swipe").usage;
    expectWords(words, 4, 4, usage);
    if (words[1] != "right") throw ScenarioError("usage: " + usage);
    bootedDevice("swipe");
    std::size_t used = 0;
    touchscreen_->swipe(screenPoint(words, 2, used), {kSwipeDistance, 0});
}

void Simulator::respringCommand(const Words& words) {
    expectWords(words, 1, 1, "respring");
    springboard::respring(bootedDevice("respring"));
}

void Simulator::inspectCommand(const Words& words) {
    expectWords(words, 1, 1, "inspect");
    out_ << inspect().dump() << "\n";
}

}  // namespace sim
