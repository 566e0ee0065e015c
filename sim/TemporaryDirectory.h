// A new folder under the system's temporary folder, removed with everything in it when it
// goes: the device of a run without --root, and the folders of the tests and benchmarks.
#pragma once

#include <filesystem>
#include <string>

namespace sim {

class TemporaryDirectory {
public:
    // The folder's name starts with `prefix`; `description` names it in the error thrown when
    // it cannot be made.
    explicit TemporaryDirectory(const std::string& prefix = "tarnwick",
                                const std::string& description = "temporary folder");
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace sim
