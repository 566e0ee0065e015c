#include "Installer.h"

#include "backend/BoundedJson.h"
#include "backend/EmbeddedServer.h"
#include "backend/ObjectStore.h"
#include "core/FileSystem.h"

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

namespace {

// The set-up the package describes; none when the description is not one.
std::optional<platform::ObjectStore::Setup> readBackendSetup(const fs::path& description) {
    std::ifstream file(description);
    const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const nlohmann::json setup = platform::parseBoundedJson(content);
    if (!setup.is_object()) return std::nullopt;
    auto text = [&setup](const char* key) {
        auto value = setup.find(key);
        return value != setup.end() && value->is_string() ? value->get<std::string>() : std::string();
    };
    platform::ObjectStore::Setup hosted{text("applicationId"), text("clientKey"), {}};
    auto classes = setup.find("classes");
    if (hosted.applicationId.empty() || hosted.clientKey.empty() || classes == setup.end() || !classes->is_object())
        return std::nullopt;
    for (const auto& [className, described] : classes->items()) {
        auto fields = described.is_object() ? described.find("fields") : described.end();
        auto operations = described.is_object() ? described.find("public") : described.end();
        if (fields == described.end() || !fields->is_object() || operations == described.end() || !operations->is_array())
            return std::nullopt;
        platform::ClassSchema& schema = hosted.classes[className];
        for (const auto& [name, type] : fields->items()) {
            if (!type.is_string()) return std::nullopt;
            schema.fields[name] = type.get<std::string>();
        }
        // The server offers the public no other operations.
        for (const auto& operation : *operations) {
            if (operation != platform::ObjectStore::kFind && operation != platform::ObjectStore::kCreate)
                return std::nullopt;
            schema.publicOperations.insert(operation.get<std::string>());
        }
    }
    return hosted;
}

}  // namespace

void setUpBackendStore(const fs::path& root, const fs::path& package) {
    const fs::path store = platform::FileSystem(root).resolve(platform::EmbeddedServer::kStorePath);
    const fs::path description = package / ".simulator/backend-setup.json";
    std::error_code error;
    if (!fs::exists(description, error)) return;
    const auto setup = readBackendSetup(description);
    if (!setup) throw std::runtime_error("cannot read the backend's set-up in " + description.string());
    if (auto failure = platform::ObjectStore::setUp(store, *setup)) throw std::runtime_error(*failure);
}

}  // namespace sim
