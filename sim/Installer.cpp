/*
 * Finds the package tree from the running executable's path, copies it into a device folder
 * without writing over what is there, and sets up the embedded backend store from the package's
 * description. holdsDevice and storedDevice tell a folder holding a device from one a person has
 * only prepared. installDevice copies the package and makes the preference and .simulator folders.
 * setUpBackendStore reads backend-setup.json into an ObjectStore::Setup for ObjectStore::setUp.
 * Failures come back as plain-word messages; storedDevice and an unreadable description throw
 * instead.
 */
#include "Installer.h"

#include "Scenario.h"

#include "backend/BoundedJson.h"
#include "core/FileSystem.h"
#include "foundation/DeviceFiles.h"
#include "world/EmbeddedServer.h"
#include "world/ObjectStore.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace sim {

namespace fs = std::filesystem;

std::optional<fs::path> findPackage() {
    std::error_code error;
    // /proc/self/exe is a link to the running program on Linux. The two parent_path calls climb
    // from the program file past its bin folder: /opt/x/bin/sim leads to a package folder under
    // /opt/x/share.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const fs::path package = executable.parent_path().parent_path() / "share/tarnwick/package";
    if (!fs::is_directory(package, error)) return std::nullopt;
    return package;
}

namespace {

// Whether anything, even a dangling link, stands at the path.
bool present(const fs::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as present. A status that
    // cannot be read counts as absent.
    return fs::exists(fs::symlink_status(path, error));
}

// Makes a folder of the device and those above it; what stood in the way, if anything.
std::optional<std::string> makeFolders(const fs::path& root, const fs::path& relative) {
    // Walks the relative path one component at a time so each level is checked. For a/b/c that is
    // root/a, then root/a/b, then root/a/b/c.
    fs::path folder;
    for (const fs::path& part : relative) {
        folder /= part;
        const fs::path path = root / folder;
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        // fs::status follows links, so a link to a folder is accepted as that folder.
        if (fs::is_directory(status)) continue;
        const std::string name = quoteInput(folder.string());
        if (present(path)) return name + " is in the way: it is not a folder";
        // create_directory returns false with no error when the folder already exists, so only a
        // set error is a failure.
        if (!fs::create_directory(path, error) && error) return "cannot make " + name + ": " + error.message();
    }
    return std::nullopt;
}

}  // namespace

bool holdsDevice(const fs::path& root) {
    // Either the device description or the backend store marks a device, even as a dangling link.
    // The store path is resolved through the device file system rather than joined to the root.
    return present(root / platform::kDeviceConfigPath) ||
           present(platform::FileSystem(root).resolve(world::EmbeddedServer::kStorePath));
}

platform::DeviceConfig storedDevice(const fs::path& root) {
    std::string why;
    // Filled by loadDeviceConfig and placed after the quoted file name.
    auto stored = platform::loadDeviceConfig(root, &why);
    if (!stored)
        throw UnusableDevice(std::string("holds a device whose description \"") + platform::kDeviceConfigPath +
                             "\" " + why);
    return *stored;
}

std::optional<std::string> installDevice(const fs::path& root, const fs::path& package) {
    std::error_code error;
    // create_directories returns false without an error for a root that already exists, so only a
    // set error stops the install.
    if (!fs::create_directories(root, error) && error) return "cannot make the folder: " + error.message();
    fs::recursive_directory_iterator entry(package, error), end;
    // One error code serves the whole walk. A failed increment or is_directory leaves it set,
    // which ends the loop and is reported after it.
    for (; !error && entry != end; entry.increment(error)) {
        const fs::path relative = entry->path().lexically_relative(package);
        const bool folder = entry->is_directory(error);
        if (error) break;
        if (folder) {
            if (auto failure = makeFolders(root, relative)) return failure;
        } else if (!present(root / relative) && !fs::copy_file(entry->path(), root / relative, error)) {
            return "cannot copy " + quoteInput(relative.string()) + ": " + error.message();
        }
    }
    if (error) return "cannot read the package: " + error.message();
    // preferencesFolder gives an absolute device path. relative_path drops its leading slash,
    // because joining an absolute path would replace root instead of going under it.
    const fs::path preferences = fs::path(platform::preferencesFolder(platform::kMobileHome)).relative_path();
    for (const fs::path& folder : {preferences, fs::path(".simulator")})
        if (auto failure = makeFolders(root, folder)) return failure;
    return std::nullopt;
}

namespace {

// The set-up the package describes; none when the description is not one.
std::optional<world::ObjectStore::Setup> readBackendSetup(const fs::path& description) {
    std::ifstream file(description);
    const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const nlohmann::json setup = platform::parseBoundedJson(content);
    // Anything but a JSON object gives none.
    if (!setup.is_object()) return std::nullopt;
    // A missing or non-string key reads as empty, which the check below rejects.
    auto text = [&setup](const char* key) {
        auto value = setup.find(key);
        return value != setup.end() && value->is_string() ? value->get<std::string>() : std::string();
    };
    world::ObjectStore::Setup hosted{text("applicationId"), text("clientKey"), {}};
    auto classes = setup.find("classes");
    if (hosted.applicationId.empty() || hosted.clientKey.empty() || classes == setup.end() || !classes->is_object())
        return std::nullopt;
    for (const auto& [className, described] : classes->items()) {
        // A class described by anything but an object reads as having neither member, so it fails
        // the next check.
        auto fields = described.is_object() ? described.find("fields") : described.end();
        auto operations = described.is_object() ? described.find("public") : described.end();
        if (fields == described.end() || !fields->is_object() || operations == described.end() || !operations->is_array())
            return std::nullopt;
        // operator[] adds the class before its fields are checked. A later rejection drops the
        // whole set-up, so a half-read schema never leaves the function.
        world::ClassSchema& schema = hosted.classes[className];
        for (const auto& [name, type] : fields->items()) {
            if (!type.is_string()) return std::nullopt;
            schema.fields[name] = type.get<std::string>();
        }
        // The server offers the public no other operations.
        for (const auto& operation : *operations) {
            // Comparing a json value with the two operation names is unequal for a non-string, so
            // such an entry is rejected before get<std::string> runs.
            if (operation != world::ObjectStore::kFind && operation != world::ObjectStore::kCreate)
                return std::nullopt;
            schema.publicOperations.insert(operation.get<std::string>());
        }
    }
    return hosted;
}

}  // namespace

std::optional<std::string> setUpBackendStore(const fs::path& root, const fs::path& package) {
    const fs::path store = platform::FileSystem(root).resolve(world::EmbeddedServer::kStorePath);
    const fs::path description = package / ".simulator/backend-setup.json";
    std::error_code error;
    // No description file means the package has no backend, and the store is left alone. A failed
    // existence check is read the same way.
    if (!fs::exists(description, error)) return std::nullopt;
    const auto setup = readBackendSetup(description);
    // A description that is present but malformed throws. A store problem is returned as a message
    // instead.
    if (!setup) throw std::runtime_error("cannot read the backend's set-up in " + description.string());
    return world::ObjectStore::setUp(store, *setup);
}

}  // namespace sim
