// Opening a library's module for a loader (the hooking framework's, the Settings
// application's bundles). A module that the program already holds under the same name (the
// tests link the libraries they look into) is that copy: the process never has a library's
// code and classes twice.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The module's handle, kept open for the life of the program (objects made by its code may
// outlive whatever loaded it); none, with the dynamic linker's reason in `failure`, when it
// cannot be opened, and when something other than a regular file stands in its place.
void* openDynamicLibrary(const std::filesystem::path& module, std::string* failure);

}  // namespace platform
