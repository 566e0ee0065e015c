/*
 * Makes a uniquely named folder under the system temporary folder with mkdtemp, and removes it
 * with all its contents when the object goes.
 */
#include "TemporaryDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace sim {

TemporaryDirectory::TemporaryDirectory(const std::string& prefix, const std::string& description) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp rewrites the XXXXXX in place, so it needs the string's own buffer.
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a " + description);
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // Errors are ignored, so a destructor never throws.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace sim
