#include "Installer.h"

#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace sim {

namespace fs = std::filesystem;

std::optional<fs::path> findPackage() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const fs::path package = executable.parent_path().parent_path() / "share/tarnwick/package";
    if (!fs::is_directory(package, error)) return std::nullopt;
    return package;
}

bool holdsDevice(const fs::path& root) {
    std::error_code error;
    return fs::exists(root / ".simulator/device.plist", error);
}

void installDevice(const fs::path& root, const fs::path& package) {
    fs::create_directories(root);
    fs::copy(package, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories(root / "var/mobile/Library/Preferences");
    fs::create_directories(root / ".simulator");
}

}  // namespace sim
