// The simulator: a device root, the phone it describes, and the commands of the scenario
// language that drive it. Output (log lines, trace lines, inspections) goes to one stream,
// in order.
#pragma once

#include "device/DeviceConfig.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Device;
class Touchscreen;
}

namespace sim {

struct Options {
    std::filesystem::path root;  // the device root; made and installed when it holds no device
    std::filesystem::path package;
    bool trace = false;
};

class Simulator {
public:
    Simulator(Options options, std::ostream& out);
    ~Simulator();

    // Runs one scenario line; throws ScenarioError for a line it cannot take.
    void execute(const std::string& line);
    // Runs every line; 0 when all ran, 2 on a malformed line (reported on `errors`).
    int run(std::istream& scenario, std::ostream& errors);

    platform::Device* device() const { return device_.get(); }
    const platform::DeviceConfig& config() const { return config_; }
    // The device description, changeable until boot (tests set what no set-up line covers).
    platform::DeviceConfig& config() { return config_; }
    nlohmann::json inspect() const;

    // The documentation of every command, for --help.
    static std::string help();

private:
    using Words = std::vector<std::string>;
    struct Command {
        std::string usage;
        std::string summary;
        bool setUp;  // allowed only before boot
        void (Simulator::*handler)(const Words&);
    };
    static const std::map<std::string, Command>& commands();

    platform::Device& bootedDevice(const char* command);
    void runUntilIdle();

    void deviceCommand(const Words& words);
    void appCommand(const Words& words);
    void bootCommand(const Words& words);
    void unlockCommand(const Words& words);
    void lockCommand(const Words& words);
    void waitCommand(const Words& words);
    void alertCommand(const Words& words);
    void prefsCommand(const Words& words);
    void screenshotCommand(const Words& words);
    void inspectCommand(const Words& words);
    void launchCommand(const Words& words);
    void homeCommand(const Words& words);
    void rotateCommand(const Words& words);
    void activatorCommand(const Words& words);
    void tapCommand(const Words& words);
    void dragCommand(const Words& words);
    void swipeCommand(const Words& words);
    void respringCommand(const Words& words);

    // A point given as "X Y" or as "@CLASS" (the centre of the first visible view of that
    // runtime class); `used` tells how many words it took.
    CGPoint screenPoint(const Words& words, std::size_t index, std::size_t& used);

    Options options_;
    std::ostream& out_;
    platform::DeviceConfig config_;
    bool customApps_ = false;
    std::unique_ptr<platform::Device> device_;
    std::unique_ptr<platform::Touchscreen> touchscreen_;
};

}  // namespace sim
