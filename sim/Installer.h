// Fresh devices: the package tree (the libraries, their filters and resources as a package
// lays them out) copied into a device root, with the mobile user's folders.
#pragma once

#include <filesystem>
#include <optional>

namespace sim {

// The package tree beside the simulator: "<bin>/../share/tarnwick/package", in the build
// tree and in an install alike. None when it cannot be found.
std::optional<std::filesystem::path> findPackage();

// Whether a folder already holds a device.
bool holdsDevice(const std::filesystem::path& root);

// Copies the package into `root` and makes the mobile user's folders; throws on failure.
void installDevice(const std::filesystem::path& root, const std::filesystem::path& package);

// Makes the device's embedded backend store as the package's ".simulator/backend-setup.json"
// describes it (the hosted application, its client key, its classes with their fields and
// what the public may do with them), or brings a store the device already has up to it,
// keeping its objects; throws when that description cannot be read or the store cannot be
// made.
void setUpBackendStore(const std::filesystem::path& root, const std::filesystem::path& package);

}  // namespace sim
