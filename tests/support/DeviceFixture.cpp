/*
 * Helpers behind DeviceFixture that drive a sim::Simulator over a temporary root and read back
 * what it produced. The constructor starts a simulator at once, and restartSimulator replaces it
 * over the same root. run feeds scenario lines to it and turns refusals into test failures. The
 * output, trace and log accessors read the simulator's collected text or the booted device's log.
 * The file helpers map device paths onto host paths under the root.
 */
#include "support/DeviceFixture.h"

#include "Installer.h"
#include "Overlay.h"
#include "Scenario.h"
#include "TWWindow.h"

#include "core/FileSystem.h"

#include <stdexcept>

namespace testing_support {

// For example, appLine("com.a.b", "Maps") gives "app com.a.b Maps".
std::string appLine(const std::string& bundleIdentifier, const std::string& name) {
    std::string line = "app ";
    line.append(bundleIdentifier).append(" ").append(name);
    return line;
}

DeviceFixture::DeviceFixture() { restartSimulator(); }

void DeviceFixture::TearDown() {
    // device() dereferences without a check, so the thread check runs only when a simulator exists
    // and has a booted device.
    if (simulator_ && simulator_->device()) {
        EXPECT_EQ(device().mainThreadViolations(), std::vector<std::string>{});
    }
}

void DeviceFixture::restartSimulator(bool trace) {
    // The old simulator is destroyed before the new one is built, so two never run over the root
    // at once.
    simulator_.reset();
    sim::Options options;
    options.root = root_.path();
    // value() throws when no package is found, which makes the fixture's construction fail.
    options.package = sim::findPackage().value();
    options.trace = trace;
    // output_ and notices_ are declared before simulator_, so they outlive it when the fixture is
    // destroyed.
    simulator_ = std::make_unique<sim::Simulator>(options, output_, notices_);
}

// Each line runs on its own: a refused or failed line records a failure and the rest still run;
// any other exception propagates.
void DeviceFixture::run(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) {
        try {
            simulator_->execute(line);
        } catch (const sim::ScenarioError& error) {
            ADD_FAILURE() << "\"" << line << "\" refused: " << error.what();
        } catch (const sim::CommandFailure& error) {
            ADD_FAILURE() << "\"" << line << "\" failed: " << error.what();
        }
    }
}

void DeviceFixture::bootWithWindowShown(std::initializer_list<std::string> setUp) {
    // These run before the caller's set-up lines, so those lines may override either preference.
    run({"prefs set tweakEnabled bool YES", "prefs set autoPinEnabled bool YES"});
    run(setUp);
    run("boot");
}

std::vector<std::string> DeviceFixture::outputLines() const {
    std::vector<std::string> lines;
    // Splits on newlines; empty lines are kept, and a last line without a newline is still
    // returned.
    std::istringstream text(output_.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> DeviceFixture::backendTraces() const {
    std::vector<std::string> traces;
    // outputLines returns a fresh vector, so its strings can be moved out.
    for (std::string& line : outputLines())
        if (line.starts_with("trace: backend ")) traces.push_back(std::move(line));
    return traces;
}

std::vector<std::string> DeviceFixture::logLines() const {
    std::vector<std::string> lines;
    // Before boot there is no device, and the result is empty.
    if (simulator_->device())
        for (const auto& entry : simulator_->device()->log().entries()) lines.push_back(entry.text);
    return lines;
}

bool DeviceFixture::logged(const std::string& text) const {
    for (const auto& line : logLines())
        if (line == text) return true;
    return false;
}

world::EmbeddedServer& DeviceFixture::backendServer() const { return simulator_->backendServer("backend"); }

std::filesystem::path DeviceFixture::hostPath(const std::string& devicePath) const {
    return platform::FileSystem(root_.path()).resolve(devicePath);
}

tarnwick::Overlay& DeviceFixture::overlay() const {
    const platform::LoadedLibrary* library = springBoard().library(tarnwick::kOverlayLibraryName);
    // A library that is absent or is not an Overlay gives null here.
    auto* overlay = dynamic_cast<const tarnwick::Overlay*>(library);
    if (!overlay) throw std::logic_error("Tarnwick10 is not loaded into SpringBoard");
    // The library's instance belongs to the process; tests reach into it as a debugger would.
    return const_cast<tarnwick::Overlay&>(*overlay);
}

tarnwick::TWWindow* DeviceFixture::sideWindow() const {
    // The export's pointer is cast to TWWindow; a null export, or one that is not a window, gives
    // null.
    return dynamic_cast<tarnwick::TWWindow*>(overlay().exportedObject(tarnwick::kSharedWindowExport).get());
}

std::optional<platform::PlistDictionary> DeviceFixture::readPlist(const std::string& devicePath) const {
    return platform::PlistDictionary::readFromFile(hostPath(devicePath));
}

void DeviceFixture::writeFile(const std::string& devicePath, const std::string& contents) const {
    const std::filesystem::path path = hostPath(devicePath);
    // Parent folders are made first; a failed write throws with the host path.
    std::filesystem::create_directories(path.parent_path());
    if (!platform::writeFileInPlace(path, contents))
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace testing_support
