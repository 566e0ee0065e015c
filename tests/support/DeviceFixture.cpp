#include "support/DeviceFixture.h"

#include "Installer.h"
#include "Scenario.h"

#include "foundation/FileSystem.h"

namespace testing_support {

DeviceFixture::DeviceFixture() { restartSimulator(); }

void DeviceFixture::restartSimulator(bool trace) {
    simulator_.reset();
    sim::Options options;
    options.root = root_.path();
    options.package = sim::findPackage().value();
    options.trace = trace;
    simulator_ = std::make_unique<sim::Simulator>(options, output_);
}

void DeviceFixture::run(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) {
        try {
            simulator_->execute(line);
        } catch (const sim::ScenarioError& error) {
            ADD_FAILURE() << "\"" << line << "\" refused: " << error.what();
        }
    }
}

std::vector<std::string> DeviceFixture::outputLines() const {
    std::vector<std::string> lines;
    std::istringstream text(output_.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> DeviceFixture::logLines() const {
    std::vector<std::string> lines;
    if (simulator_->device())
        for (const auto& entry : simulator_->device()->log().entries()) lines.push_back(entry.text);
    return lines;
}

bool DeviceFixture::logged(const std::string& text) const {
    for (const auto& line : logLines())
        if (line == text) return true;
    return false;
}

std::filesystem::path DeviceFixture::hostPath(const std::string& devicePath) const {
    return platform::FileSystem(root_.path()).resolve(devicePath);
}

}  // namespace testing_support
