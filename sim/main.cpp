// tarnwick-sim: boots a simulated phone with the system installed and runs a scenario.
#include "Installer.h"
#include "Scenario.h"
#include "Simulator.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A new folder under the system's temporary folder, for a device that lives one run.
fs::path temporaryRoot() {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-device-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary device folder");
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    sim::Options options;
    std::string scenarioPath;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << sim::Simulator::help();
            return 0;
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--root") {
            if (++i == argc) {
                std::cerr << "tarnwick-sim: --root needs a folder\n";
                return 2;
            }
            options.root = argv[i];
        } else if (argument.starts_with("-")) {
            std::cerr << "tarnwick-sim: unknown option " << argument << " (see --help)\n";
            return 2;
        } else if (scenarioPath.empty()) {
            scenarioPath = argument;
        } else {
            std::cerr << "tarnwick-sim: one scenario at most (see --help)\n";
            return 2;
        }
    }
    try {
        const auto package = sim::findPackage();
        if (!package) {
            std::cerr << "tarnwick-sim: cannot find the package tree beside the program\n";
            return 1;
        }
        options.package = *package;
        if (options.root.empty()) options.root = temporaryRoot();
        if (fs::exists(options.root) && !fs::is_directory(options.root)) {
            std::cerr << "tarnwick-sim: --root " << options.root << " is not a folder\n";
            return 2;
        }
        sim::Simulator simulator(options, std::cout);
        if (scenarioPath.empty()) return simulator.run(std::cin, std::cerr);
        std::ifstream scenario(scenarioPath);
        if (!scenario) {
            std::cerr << "tarnwick-sim: cannot read " << scenarioPath << "\n";
            return 2;
        }
        return simulator.run(scenario, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "tarnwick-sim: internal failure: " << error.what() << "\n";
        return 1;
    }
}
