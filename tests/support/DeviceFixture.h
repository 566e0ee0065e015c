// A simulated phone in a temporary root, driven through the simulator's own commands as a
// person would (boot, unlock, inspect), with its log and output kept for assertions.
#pragma once

#include "support/TemporaryDirectory.h"

#include "Simulator.h"
#include "device/Device.h"
#include "device/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

class DeviceFixture : public ::testing::Test {
protected:
    DeviceFixture();

    // Runs scenario lines in order; a line the simulator refuses fails the test.
    void run(std::initializer_list<std::string> lines);
    void run(const std::string& line) { run({line}); }
    nlohmann::json inspect() const { return simulator_->inspect(); }

    // The simulator's output so far (log lines, trace lines, inspections), one per entry.
    std::vector<std::string> outputLines() const;
    // The system log's texts so far.
    std::vector<std::string> logLines() const;
    bool logged(const std::string& text) const;

    // A new simulator over the same root (the device is booted again by its scenario).
    void restartSimulator(bool trace = false);

    platform::Device& device() const { return *simulator_->device(); }
    platform::Process& springBoard() const { return *device().springBoard(); }
    const std::filesystem::path& root() const { return root_.path(); }
    // A host path for a device path inside the root.
    std::filesystem::path hostPath(const std::string& devicePath) const;

    TemporaryDirectory root_;
    std::ostringstream output_;
    std::unique_ptr<sim::Simulator> simulator_;
};

}  // namespace testing_support
