#include "Simulator.h"

#include "Installer.h"
#include "PhoneState.h"

#include "device/Device.h"
#include "device/Touchscreen.h"
#include "springboard/SpringBoard.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace sim {

Simulator::Simulator(Options options, std::ostream& out) : options_(std::move(options)), out_(out) {
    if (auto stored = platform::loadDeviceConfig(options_.root)) {
        config_ = *stored;
    } else {
        config_.apps = platform::DeviceConfig::defaultApps();
        config_.vendorIdentifier = platform::makeUUIDString();
    }
}

Simulator::~Simulator() = default;

const std::map<std::string, Command>& Simulator::commands() {
    static const std::map<std::string, Command> table = [] {
        std::map<std::string, Command> all;
        for (auto group : {setUpCommands, deviceCommands, springBoardCommands, springBoardEventCommands,
                           touchCommands, settingsCommands})
            for (Command& command : group()) all.emplace(command.name, std::move(command));
        return all;
    }();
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
    it->second.run(*this, it->second, words);
    if (device_) device_->runUntilIdle();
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

nlohmann::json Simulator::inspect() const {
    if (!device_) return {{"time", 0}, {"window", nullptr}, {"springboard", nullptr}};
    return describePhone(*device_);
}

void Simulator::addApplication(platform::InstalledApp app) {
    if (!customApps_) config_.apps.clear();
    customApps_ = true;
    if (auto* existing = config_.app(app.bundleIdentifier)) *existing = std::move(app);
    else config_.apps.push_back(std::move(app));
}

void Simulator::ensureInstalled() {
    if (!holdsDevice(options_.root)) installDevice(options_.root, options_.package);
}

void Simulator::boot() {
    if (device_) throw ScenarioError("the device is already booted");
    ensureInstalled();
    setUpBackendStore(options_.root, options_.package);
    platform::saveDeviceConfig(options_.root, config_);
    device_ = std::make_unique<platform::Device>(options_.root, config_);
    device_->log().setListener([this](const platform::LogEntry& entry) { out_ << entry.text << "\n"; });
    if (options_.trace)
        device_->setTraceListener([this](const std::string& event) { out_ << "trace: " << event << "\n"; });
    springboard::boot(*device_);
    touchscreen_ = std::make_unique<platform::Touchscreen>(*device_);
}

platform::Device& Simulator::bootedDevice(const std::string& command) {
    if (!device_) throw ScenarioError("\"" + command + "\" needs a booted device (boot first)");
    return *device_;
}

platform::Touchscreen& Simulator::touchscreen(const std::string& command) {
    bootedDevice(command);
    return *touchscreen_;
}

}  // namespace sim
