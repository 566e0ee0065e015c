/*
 * Implements the substrate loading pass. The libraries directory is listed and sorted, and each
 * ".dylib" whose sibling ".plist" filter names the process is opened and has its entry function
 * called. The instance that the entry function returns is handed to the process. Handles are
 * cached per resolved path, so a library matching several processes is opened once while its entry
 * runs for each. Open or entry failures are logged at level 3 and skipped; a missing directory,
 * filter file or match is skipped silently.
 */
#include "device/SubstrateLoader.h"

#include "core/DynamicLibrary.h"
#include "core/FileSystem.h"
#include "core/PropertyList.h"
#include "core/SystemLog.h"
#include "runtime/LoadedLibrary.h"
#include "runtime/Process.h"

#include <algorithm>

#include <dlfcn.h>

namespace platform {

namespace {

// Matches when any linked bundle is listed under Filter/Bundles or the executable name under
// Filter/Executables; a missing Filter dictionary, or a key that is not an array, matches nothing.
bool filterMatches(const PlistDictionary& filterFile, const Process& process) {
    auto filter = filterFile.dictionaryValue("Filter");
    if (!filter) return false;
    auto listed = [&](const std::string& key, const std::string& name) {
        plist_t array = plist_dict_get_item(filter->node(), key.c_str());
        if (!array || plist_get_node_type(array) != PLIST_ARRAY) return false;
        for (uint32_t i = 0; i < plist_array_get_size(array); ++i)
            if (stringOf(plist_array_get_item(array, i)) == name) return true;
        return false;
    };
    const auto& bundles = process.linkedBundles();
    return std::any_of(bundles.begin(), bundles.end(),
                       [&](const std::string& bundle) { return listed("Bundles", bundle); }) ||
           listed("Executables", process.executableName());
}

}  // namespace

void* SubstrateLoader::open(const std::filesystem::path& library) {
    // A path opened before reuses its handle; handles are never closed here.
    auto known = handles_.find(library);
    if (known != handles_.end()) return known->second;
    std::string failure;
    void* handle = openDynamicLibrary(library, &failure);
    // Failures are not cached, so each later process retries the open and logs again.
    if (!handle) {
        log_.write(3, "MobileSubstrate: cannot open " + library.filename().string() + ": " + failure);
        return nullptr;
    }
    handles_.emplace(library, handle);
    return handle;
}

void SubstrateLoader::loadInto(Process& process) {
    auto names = files_.contentsOfDirectoryAtPath(kSubstrateLibrariesPath);
    if (!names) return;
    // Sorting makes the load order follow the file names, so "A.dylib" loads before "B.dylib"
    // whatever order the listing gives.
    std::sort(names->begin(), names->end());
    for (const std::string& name : *names) {
        if (!name.ends_with(".dylib")) continue;
        // Drops the six characters of ".dylib": "Tweak.dylib" gives "Tweak", whose filter is
        // "Tweak.plist".
        const std::string stem = name.substr(0, name.size() - 6);
        auto filter = PlistDictionary::readFromFile(
            files_.resolve(std::string(kSubstrateLibrariesPath) + stem + ".plist"));
        if (!filter || !filterMatches(*filter, process)) continue;
        void* handle = open(files_.resolve(std::string(kSubstrateLibrariesPath) + name));
        if (!handle) continue;
        auto entry = reinterpret_cast<SubstrateLibraryLoadFunction>(
            dlsym(handle, kSubstrateLibraryLoadSymbol));
        if (!entry) {
            log_.write(3, "MobileSubstrate: " + name + " has no entry point");
            continue;
        }
        // The process takes ownership of the instance the entry returns.
        process.addLibrary(std::unique_ptr<LoadedLibrary>(entry(process)));
    }
}

}  // namespace platform
