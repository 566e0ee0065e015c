// The hooking framework's loader. Each "*.dylib" in "/Library/MobileSubstrate/DynamicLibraries/"
// of the device root is a real shared library with a filter property list ("*.plist") beside
// it naming the bundles it goes into (Filter / Bundles) or the executables (Filter /
// Executables). When a process starts, every library whose filter matches it is opened and
// its entry function run for that process, in the order of the file names. A library exports
// the C function `SubstrateLibraryLoad`, which the loader calls once per process.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

class FileSystem;
class LoadedLibrary;
class Process;
class SystemLog;

inline constexpr const char* kSubstrateLibrariesPath = "/Library/MobileSubstrate/DynamicLibraries/";

using SubstrateLibraryLoadFunction = LoadedLibrary* (*)(Process& process);
inline constexpr const char* kSubstrateLibraryLoadSymbol = "SubstrateLibraryLoad";

class SubstrateLoader {
public:
    SubstrateLoader(const FileSystem& files, SystemLog& log) : files_(files), log_(log) {}

    // Loads every matching library into the process; a library that cannot be opened or
    // has no entry is reported in the system log and skipped.
    void loadInto(Process& process);

private:
    void* open(const std::filesystem::path& library);

    const FileSystem& files_;
    SystemLog& log_;
    std::map<std::filesystem::path, void*> handles_;
};

}  // namespace platform
