/*
 * Bundles over device folders: initWithPath: checks that the resolved folder exists, and
 * pathForResourceOfType builds a device path inside it and checks that the file is there.
 */
#include "foundation/NSBundle.h"

#include "runtime/Device.h"
#include "runtime/Process.h"

#include <filesystem>
#include <system_error>

Ref<NSBundle> NSBundle::initWithPath(const std::string& devicePath) {
    // With the error_code overload a filesystem failure does not throw; it counts as no folder.
    std::error_code error;
    if (!std::filesystem::is_directory(process().device().files().resolve(devicePath), error))
        return nullptr;
    path_ = devicePath;
    return ref<NSBundle>();
}

std::optional<std::string> NSBundle::pathForResourceOfType(const std::string& name,
                                                           const std::string& type) const {
    // E.g. bundle "/b", name "Icon", type "png" gives "/b/Icon.png", returned as a device path,
    // not resolved.
    const std::string path = path_ + "/" + name + "." + type;
    if (!process().device().files().fileExistsAtPath(path)) return std::nullopt;
    return path;
}
