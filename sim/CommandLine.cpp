/*
 * Parses the simulator's arguments into Options and an optional scenario path, checks the device
 * folder and the scenario file, then hands a Simulator either the scenario stream or `input`. A
 * malformed argument returns 2 before anything touches the disk. A missing package tree, an
 * unusable folder or an unreadable scenario returns 1 with a message naming it. Without --root, a
 * TemporaryDirectory supplies the device folder for the run. Exceptions thrown while setting up or
 * running become messages and status 1.
 */
#include "CommandLine.h"

#include "Installer.h"
#include "Simulator.h"
#include "TemporaryDirectory.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <system_error>

#include <unistd.h>

namespace sim {

namespace fs = std::filesystem;

namespace {

// Prefix of every message written to `errors`, so each line names the program.
constexpr const char* kProgram = "tarnwick-sim: ";

// What keeps a folder from holding a device, in plain words; none when it can (made first
// when it does not exist).
std::optional<std::string> unusableRoot(const fs::path& root) {
    std::error_code error;
    const fs::file_status status = fs::status(root, error);
    // A missing path comes back as not_found, which fs::exists treats as absent; none means the
    // status itself could not be found, so the error code holds the cause.
    if (status.type() == fs::file_type::none) return "cannot be reached: " + error.message();
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) return "is not a folder";
        // Writing a new entry into a folder needs both write and search permission; errno holds
        // the reason access refused.
        if (::access(root.c_str(), W_OK | X_OK) != 0)
            return "cannot be written: " + std::generic_category().message(errno);
        return std::nullopt;
    }
    // fs::status follows links, so a link whose target is missing looks absent; symlink_status
    // sees the link itself, and the message names its target.
    if (fs::is_symlink(fs::symlink_status(root, error)))
        return "is a link to " + quoteInput(fs::read_symlink(root, error).string()) + ", which does not exist";
    // Reached only for a path that does not exist. The folder and any missing parents are made
    // here, before the Simulator uses it.
    fs::create_directories(root, error);
    if (error) return "cannot be made: " + error.message();
    return std::nullopt;
}

// What keeps a scenario file from being read, in plain words; none when it can be.
std::optional<std::string> unreadableScenario(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::none) return "cannot be read: " + error.message();
    if (!fs::exists(status)) return "does not exist";
    if (fs::is_directory(status)) return "is a folder, not a file";
    if (::access(file.c_str(), R_OK) != 0) return "cannot be read: " + std::generic_category().message(errno);
    return std::nullopt;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::istream& input, std::ostream& out,
                   std::ostream& errors) {
    Options options;
    std::optional<std::string> scenarioPath;
    // One pass, left to right, and each error returns as soon as it is seen. --help wins only when
    // it comes before a malformed argument. Example: `--root a --root b --help` stops at the
    // second --root with status 2.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // A failed write of the help text gives status 1 rather than 0.
            if (out << Simulator::help() << std::flush) return 0;
            errors << kProgram << "cannot write to standard output\n";
            return 1;
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--root") {
            // The index moves past the folder here, so the loop does not read it again as a
            // scenario. An empty folder name counts as missing.
            if (++i == arguments.size() || arguments[i].empty()) {
                errors << kProgram << "--root needs a folder\n";
                return 2;
            }
            if (!options.root.empty()) {
                errors << kProgram << "one --root at most (see --help)\n";
                return 2;
            }
            options.root = arguments[i];
        } else if (argument.starts_with("-")) {
            errors << kProgram << "unknown option " << quoteInput(argument) << " (see --help)\n";
            return 2;
        } else if (!scenarioPath) {
            scenarioPath = argument;
        } else {
            errors << kProgram << "one scenario at most (see --help)\n";
            return 2;
        }
    }
    try {
        const auto package = findPackage();
        if (!package) {
            errors << kProgram << "cannot find the package tree beside the program\n";
            return 1;
        }
        options.package = *package;
        // Without --root the device lives one run.
        std::optional<TemporaryDirectory> temporaryRoot;
        if (options.root.empty()) {
            options.root = temporaryRoot.emplace("tarnwick-device", "temporary device folder").path();
        } else if (auto why = unusableRoot(options.root)) {
            errors << kProgram << "the device folder " << quoteInput(options.root.string()) << " " << *why
                   << "\n";
            return 1;
        }
        std::ifstream scenarioFile;
        if (scenarioPath) {
            // The checks come first so the message can say why. "cannot be opened" is left for
            // failures the checks do not catch.
            std::optional<std::string> why = unreadableScenario(*scenarioPath);
            if (!why) {
                scenarioFile.open(*scenarioPath, std::ios::binary);
                if (!scenarioFile) why = "cannot be opened";
            }
            if (why) {
                errors << kProgram << "the scenario " << quoteInput(*scenarioPath) << " " << *why << "\n";
                return 1;
            }
        }
        Simulator simulator(options, out, errors);
        // scenarioFile stays unopened when no scenario was named, and `input` is read instead.
        return simulator.run(scenarioPath ? scenarioFile : input, errors);
    } catch (const UnusableDevice& error) {
        errors << kProgram << "the device folder " << quoteInput(options.root.string()) << " " << error.what()
               << "\n";
        return 1;
    } catch (const std::exception& error) {
        errors << kProgram << "internal failure: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace sim
