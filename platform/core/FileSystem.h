// Files under the device root. Device paths ("/var/mobile/Library/Preferences/x.plist") are
// resolved inside the root folder on disk, the way the device's own file system would: ".."
// never climbs above the device's "/".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The home folder of the mobile user, as whom every process runs.
inline constexpr const char* kMobileHome = "/var/mobile";

class FileSystem {
public:
    explicit FileSystem(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path resolve(const std::string& devicePath) const;

    // NSFileManager
    bool fileExistsAtPath(const std::string& devicePath) const;
    bool removeItemAtPath(const std::string& devicePath) const;
    bool createDirectoryAtPath(const std::string& devicePath) const;
    // Shallow listing, in the directory's own order; none when it cannot be read.
    std::optional<std::vector<std::string>> contentsOfDirectoryAtPath(
        const std::string& devicePath) const;

private:
    std::filesystem::path root_;
};

// The whole of a file on disk, read only when it is a regular file: a FIFO or a device in its
// place would block the reader for good or never end, so it reads as unreadable. None when it
// cannot be read; `failure`, when given, then says why ("does not exist", "is a folder, not a
// file", "is not a regular file", "cannot be read: ...").
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::string* failure = nullptr);

// Writes a host file whole, beside it first and then renamed over it, so that a reader never
// sees a torn file.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& contents);
bool writeFileInPlace(const std::filesystem::path& path, const std::string& contents);

}  // namespace platform
