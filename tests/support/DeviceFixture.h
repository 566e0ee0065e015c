// A simulated phone in a temporary root, driven through the simulator's own commands as a
// person would (boot, unlock, inspect), with its log and output kept for assertions.
#pragma once

#include "Simulator.h"
#include "TemporaryDirectory.h"
#include "core/PropertyList.h"
#include "device/Phone.h"
#include "runtime/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tarnwick {
class Overlay;
class TWWindow;
}  // namespace tarnwick

namespace world {
class EmbeddedServer;
}

namespace testing_support {

// The preference file in the device, as the overlay and the settings panel find it.
inline const std::string kPreferencesFile = "/var/mobile/Library/Preferences/com.veskaro.tarnwick-preferences.plist";
// Phones of the default size on each system version, as set-up lines.
inline constexpr const char* kIOS9 = "device phone ios9 375x667";
inline constexpr const char* kIOS10 = "device phone ios10 375x667";
// 325 / 375 as a float: the application scale on a phone 375 points wide.
inline constexpr double kScaleFrom375 = 0.8666666746139526;
// Log lines of the side window: a re-layout, and a pin with no bundle identifier.
inline const std::string kFixingLine = "[Tarnwick10: TWWindow:274] INFO: FIXING WITH ORIENTATION!!";
inline const std::string kNoBundleLine = "[Tarnwick10: TWWindow:567] ERROR: Error: No BundleId to pin!";

// The set-up line "app BUNDLE NAME" of an installed application.
std::string appLine(const std::string& bundleIdentifier, const std::string& name);

class DeviceFixture : public ::testing::Test {
protected:
    DeviceFixture();
    // Whatever the test did, nothing that belongs on the main thread ran on another.
    void TearDown() override;

    // Runs scenario lines in order; a line the simulator refuses or cannot carry out fails
    // the test.
    void run(std::initializer_list<std::string> lines);
    void run(const std::string& line) { run({line}); }
    nlohmann::json inspect() const { return simulator_->inspect(); }

    // The simulator's output so far (log lines, trace lines, inspections), one per entry.
    std::vector<std::string> outputLines() const;
    // Its trace lines so far of the backend's requests ("trace: backend ..."), traced once
    // the simulator is restarted with its trace on.
    std::vector<std::string> backendTraces() const;
    // The system log's texts so far.
    std::vector<std::string> logLines() const;
    bool logged(const std::string& text) const;

    // Boots after the set-up lines with a window that starts shown and pins nothing: the
    // preference file enables Tarnwick and its start-up pin, without naming an application.
    void bootWithWindowShown(std::initializer_list<std::string> setUp = {});

    // A new simulator over the same root (the device is booted again by its scenario).
    void restartSimulator(bool trace = false);

    platform::Phone& device() const { return *simulator_->device(); }
    // The embedded backend server the booted device reaches.
    world::EmbeddedServer& backendServer() const;
    platform::Process& springBoard() const { return *device().springBoard(); }
    const std::filesystem::path& root() const { return root_.path(); }
    // A host path for a device path inside the root.
    std::filesystem::path hostPath(const std::string& devicePath) const;

    // The overlay library's instance in SpringBoard, and the window it shares (none when no
    // window was made).
    tarnwick::Overlay& overlay() const;
    tarnwick::TWWindow* sideWindow() const;
    // A property list under the root, read as the device would; none when missing or not a
    // dictionary.
    std::optional<platform::PlistDictionary> readPlist(const std::string& devicePath) const;
    // Writes a file under the root, making its folders.
    void writeFile(const std::string& devicePath, const std::string& contents) const;

    sim::TemporaryDirectory root_;
    std::ostringstream output_;
    // What the simulator says besides its output (on standard error, in a run).
    std::ostringstream notices_;
    std::unique_ptr<sim::Simulator> simulator_;
};

}  // namespace testing_support
