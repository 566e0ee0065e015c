#include "core/DynamicLibrary.h"

#include <system_error>

#include <dlfcn.h>

namespace platform {

void* openDynamicLibrary(const std::filesystem::path& module, std::string* failure) {
    // A module's file name is its soname, under which a program that links it already has it.
    if (void* held = dlopen(module.filename().c_str(), RTLD_NOW | RTLD_NOLOAD)) return held;
    // The linker reads the file as it comes: a FIFO in its place would block it for good.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(module, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (failure) *failure = "not a regular file";
        return nullptr;
    }
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle && failure) *failure = dlerror();
    return handle;
}

}  // namespace platform
