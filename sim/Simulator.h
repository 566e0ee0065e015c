// The simulator: a device root, the phone it describes, the servers of the world around the
// phone, and the commands of the scenario language that drive it. Output (log lines, trace
// lines, inspections) goes to one stream, in order; notices that fail no line (a backend store
// that cannot be used) to another.
#pragma once

#include "Command.h"
#include "ScenarioLines.h"

#include "core/DeviceConfig.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

namespace platform {
class Phone;
class Touchscreen;
}  // namespace platform

namespace world {
class EmbeddedServer;
class Servers;
}  // namespace world

namespace sim {

struct Options {
    std::filesystem::path root;  // the device root; made and installed when it holds no device
    std::filesystem::path package;
    bool trace = false;
};

class Simulator {
public:
    // UnusableDevice when the root holds a device that cannot be used.
    Simulator(Options options, std::ostream& out, std::ostream& notices);
    ~Simulator();

    // Runs one scenario line; throws ScenarioError for a line it cannot take, CommandFailure
    // for one the phone could not carry out.
    void execute(const std::string& line);
    // Runs every line up to the first that fails: 0 when all ran, 2 on a malformed line (one
    // longer than kLongestLine included), 1 on any other failure, output that cannot be
    // written included (reported on `errors`, naming the line). When every line ran with the
    // held finger still down, it lifts, and `errors` says so; output the lift cannot write
    // fails the run as a line's does.
    int run(std::istream& scenario, std::ostream& errors);

    platform::Phone* device() const { return device_.get(); }
    const platform::DeviceConfig& config() const { return config_; }
    // The device description, changeable until boot (tests set what no set-up line covers).
    platform::DeviceConfig& config() { return config_; }
    nlohmann::json inspect() const;

    // The documentation of every command, for --help.
    static std::string help();

    // What commands use.
    const Options& options() const { return options_; }
    std::ostream& out() { return out_; }
    // The first "app" line replaces the default set of applications; later ones add to it.
    void addApplication(platform::InstalledApp app);
    // Installs the package around what the root holds, when it holds no device yet;
    // CommandFailure when it cannot.
    void ensureInstalled();
    // Boots the phone, also with a backend store that cannot be used, which a notice names.
    void boot();
    // The booted device, or a ScenarioError naming the command that needs it.
    platform::Phone& bootedDevice(const std::string& command);
    // The embedded backend server of the booted device, or the same ScenarioError.
    world::EmbeddedServer& backendServer(const std::string& command);
    // The finger of gestures that begin and end within their line (taps, drags, Settings).
    platform::Touchscreen& touchscreen(const std::string& command);
    // The finger that stays down across lines ("touch"), a second one beside the first.
    platform::Touchscreen& heldFinger(const std::string& command);

private:
    static const std::map<std::string, Command>& commands();

    Options options_;
    std::ostream& out_;
    std::ostream& notices_;
    platform::DeviceConfig config_;
    bool customApps_ = false;
    // Made with the phone, and gone only after it.
    std::unique_ptr<world::Servers> servers_;
    std::unique_ptr<platform::Phone> device_;
    std::unique_ptr<platform::Touchscreen> touchscreen_;
    std::unique_ptr<platform::Touchscreen> heldFinger_;
};

}  // namespace sim
