// Fresh devices: the package tree (the libraries, their filters and resources as a package
// lays them out) copied into a device root, with the mobile user's folders.
#pragma once

#include "core/DeviceConfig.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace sim {

// The package tree beside the simulator: "<bin>/../share/tarnwick/package", in the build
// tree and in an install alike. None when it cannot be found.
std::optional<std::filesystem::path> findPackage();

// Whether a folder already holds a device: a device has booted in it, so the simulator's own
// folder ".simulator" holds the device's description or its backend store. Whatever else a
// folder holds before that (a Backend.plist naming a server, a theme, a preference file) is a
// person's, put there for the first boot.
bool holdsDevice(const std::filesystem::path& root);

// A folder that holds a device which cannot be used; never installed over, since that would
// replace the phone it describes.
class UnusableDevice : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The description of the device a folder holds; UnusableDevice, saying which file and why,
// when it is missing or unusable.
platform::DeviceConfig storedDevice(const std::filesystem::path& root);

// Copies the package into `root` around what is already there (no file of the folder is
// written over) and makes the mobile user's folders. None when it could; else what stood in
// the way, naming its path inside the folder.
std::optional<std::string> installDevice(const std::filesystem::path& root, const std::filesystem::path& package);

// Makes the device's embedded backend store as the package's ".simulator/backend-setup.json"
// describes it (the hosted application, its client key, its classes with their fields and
// what the public may do with them), or brings a store the device already has up to it,
// keeping its objects. Returns why the store cannot be made or used, naming the file, or
// none; such a file holds the operator's data and is left as it is. Throws when the
// package's description cannot be read.
std::optional<std::string> setUpBackendStore(const std::filesystem::path& root,
                                             const std::filesystem::path& package);

}  // namespace sim
