#include "Installer.h"

#include "backend/EmbeddedServer.h"
#include "backend/ObjectStore.h"
#include "core/FileSystem.h"

#include <nlohmann/json.hpp>

#include <fstream>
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

void setUpBackendStore(const fs::path& root, const fs::path& package) {
    const fs::path store = platform::FileSystem(root).resolve(platform::EmbeddedServer::kStorePath);
    const fs::path description = package / ".simulator/backend-setup.json";
    std::error_code error;
    if (fs::exists(store, error) || !fs::exists(description, error)) return;
    std::ifstream file(description);
    const nlohmann::json setup = nlohmann::json::parse(file, nullptr, false);
    auto text = [&setup](const char* key) {
        auto value = setup.is_object() ? setup.find(key) : setup.end();
        return value != setup.end() && value->is_string() ? value->get<std::string>() : std::string();
    };
    platform::ObjectStore::Setup hosted{text("applicationId"), text("clientKey"), {}};
    if (setup.is_object() && setup.contains("classes") && setup["classes"].is_array())
        for (const auto& className : setup["classes"])
            if (className.is_string()) hosted.classes.push_back(className.get<std::string>());
    if (hosted.applicationId.empty() || hosted.clientKey.empty())
        throw std::runtime_error("cannot read the backend's set-up in " + description.string());
    if (auto failure = platform::ObjectStore::create(store, hosted)) throw std::runtime_error(*failure);
}

}  // namespace sim
