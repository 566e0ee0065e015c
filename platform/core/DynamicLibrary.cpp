#include "core/DynamicLibrary.h"

#include <dlfcn.h>

namespace platform {

void* openDynamicLibrary(const std::filesystem::path& module, std::string* failure) {
    // A module's file name is its soname, under which a program that links it already has it.
    if (void* held = dlopen(module.filename().c_str(), RTLD_NOW | RTLD_NOLOAD)) return held;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle && failure) *failure = dlerror();
    return handle;
}

}  // namespace platform
