#include "core/FileSystem.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

fs::path FileSystem::resolve(const std::string& devicePath) const {
    // Normalised against the device's "/", so leading ".." segments stop at the root.
    fs::path normal = (fs::path("/") / devicePath).lexically_normal();
    fs::path inside;
    for (const fs::path& part : normal.relative_path())
        if (part != "..") inside /= part;
    return root_ / inside;
}

bool FileSystem::fileExistsAtPath(const std::string& devicePath) const {
    std::error_code error;
    return fs::exists(resolve(devicePath), error);
}

bool FileSystem::removeItemAtPath(const std::string& devicePath) const {
    std::error_code error;
    return fs::remove_all(resolve(devicePath), error) > 0 && !error;
}

bool FileSystem::createDirectoryAtPath(const std::string& devicePath) const {
    std::error_code error;
    fs::create_directories(resolve(devicePath), error);
    return !error;
}

std::optional<std::vector<std::string>> FileSystem::contentsOfDirectoryAtPath(
    const std::string& devicePath) const {
    std::error_code error;
    fs::directory_iterator it(resolve(devicePath), error);
    if (error) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : it) names.push_back(entry.path().filename().string());
    return names;
}

std::optional<std::string> FileSystem::readFile(const std::string& devicePath) const {
    std::ifstream in(resolve(devicePath), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool FileSystem::writeFile(const std::string& devicePath, const std::string& contents,
                           bool atomically) const {
    const fs::path path = resolve(devicePath);
    return atomically ? writeFileAtomically(path, contents) : writeFileInPlace(path, contents);
}

bool writeFileInPlace(const fs::path& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << contents;
    out.close();
    return static_cast<bool>(out);
}

bool writeFileAtomically(const fs::path& path, const std::string& contents) {
    fs::path temporary = path;
    temporary += ".tmp-" + std::to_string(::getpid());
    if (!writeFileInPlace(temporary, contents)) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (!error) return true;
    // The failed rename is what counts; removing the copy beside it is only tidying up.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
}

}  // namespace platform
