/*
 * Finds and loads a settings bundle's code module into a process. It reads the executable name
 * from the bundle's Info.plist, reuses a library the process already holds under that name, and
 * otherwise opens the module from its path on the device. It then calls the module's exported
 * entry with the bundle's folder and gives the resulting bundle to the process. Each failure
 * before the entry is called is logged at level 3.
 */
#include "preferences/PreferenceBundle.h"

#include "core/DynamicLibrary.h"
#include "foundation/DeviceFiles.h"
#include "runtime/Device.h"
#include "runtime/Process.h"

#include <dlfcn.h>

namespace platform {

namespace {

void reportFailure(Process& process, const std::string& bundlePath, const std::string& reason) {
    process.device().log().write(3, "Preferences: cannot load " + bundlePath + ": " + reason);
}

std::optional<std::string> infoValue(Process& process, const std::string& bundlePath, const std::string& key) {
    // Info.plist is read again on every call, so principalClassOfBundle and loadPreferenceBundle
    // each read it separately.
    auto info = dictionaryWithContentsOfFile(process, bundlePath + "/Info.plist");
    return info ? info->stringValue(key) : std::nullopt;
}

}  // namespace

std::optional<std::string> principalClassOfBundle(Process& process, const std::string& bundlePath) {
    return infoValue(process, bundlePath, "NSPrincipalClass");
}

PreferenceBundle* loadPreferenceBundle(Process& process, const std::string& bundlePath) {
    const auto executable = infoValue(process, bundlePath, "CFBundleExecutable");
    if (!executable || executable->empty()) {
        reportFailure(process, bundlePath, "no Info.plist naming its executable");
        return nullptr;
    }
    if (const LoadedLibrary* loaded = process.library(*executable))
        return const_cast<PreferenceBundle*>(dynamic_cast<const PreferenceBundle*>(loaded));
    const auto module = process.device().files().resolve(bundlePath + "/" + *executable);
    std::string failure;
    void* handle = openDynamicLibrary(module, &failure);
    if (!handle) {
        reportFailure(process, bundlePath, failure);
        return nullptr;
    }
    auto entry = reinterpret_cast<PreferenceBundleLoadFunction>(dlsym(handle, kPreferenceBundleLoadSymbol));
    if (!entry) {
        reportFailure(process, bundlePath, std::string("no ") + kPreferenceBundleLoadSymbol);
        return nullptr;
    }
    PreferenceBundle* bundle = entry(process, bundlePath);
    // An entry that returns none is not logged, unlike the failures above it.
    if (!bundle) return nullptr;
    // The process takes ownership of the bundle, and a later call consults it through
    // process.library before opening the module again.
    process.addLibrary(std::unique_ptr<LoadedLibrary>(bundle));
    return bundle;
}

}  // namespace platform
