/*
 * Maps device paths into a root folder on the host and runs file operations on the mapped path.
 * readRegularFile and the two writers work on host paths and take no root. The atomic writer
 * writes a temporary copy beside the target with writeFileInPlace and then renames it over the
 * target.
 */
#include "core/FileSystem.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

// Example: "../../etc/x" becomes "/etc/x" and then root_/etc/x. Any ".." that survives normalising
// is dropped again by the loop, so the result never leaves root_.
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
    // remove_all returns 0 when nothing was there, so a missing path reports false. On error its
    // count is nonzero, so the error code is checked as well.
    return fs::remove_all(resolve(devicePath), error) > 0 && !error;
}

bool FileSystem::createDirectoryAtPath(const std::string& devicePath) const {
    std::error_code error;
    // A directory that already exists is no error and yields true.
    fs::create_directories(resolve(devicePath), error);
    return !error;
}

std::optional<std::vector<std::string>> FileSystem::contentsOfDirectoryAtPath(
    const std::string& devicePath) const {
    std::error_code error;
    fs::directory_iterator it(resolve(devicePath), error);
    if (error) return std::nullopt;
    std::vector<std::string> names;
    // The iterator never yields "." or "..", so only real entries are listed.
    for (const auto& entry : it) names.push_back(entry.path().filename().string());
    return names;
}

std::optional<std::string> readRegularFile(const fs::path& path, std::string* failure) {
    auto fail = [failure](std::string why) -> std::optional<std::string> {
        if (failure) *failure = std::move(why);
        return std::nullopt;
    };
    // Opened without waiting, so that a FIFO with no writer is found out rather than waited on.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT) return fail("does not exist");
        return fail("cannot be read: " + std::generic_category().message(errno));
    }
    struct Closer {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } closer{descriptor};
    struct stat info {};
    // fstat reads the opened descriptor rather than the path, so the type checked is that of the
    // file actually being read.
    if (::fstat(descriptor, &info) != 0) return fail("cannot be read: " + std::generic_category().message(errno));
    if (S_ISDIR(info.st_mode)) return fail("is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return fail("is not a regular file");
    std::string contents;
    char buffer[65536];
    // Reads until read returns 0 at end of file. A read cut short by a signal is retried. Closer
    // closes the descriptor on every return.
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0) return contents;
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail("cannot be read: " + std::generic_category().message(errno));
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

bool writeFileInPlace(const fs::path& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << contents;
    // Closing flushes the stream, so a write that fails only at flush time still reports false.
    out.close();
    return static_cast<bool>(out);
}

bool writeFileAtomically(const fs::path& path, const std::string& contents) {
    fs::path temporary = path;
    // The process id keeps two processes writing the same file from sharing a temporary, e.g.
    // "x.plist.tmp-412".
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
