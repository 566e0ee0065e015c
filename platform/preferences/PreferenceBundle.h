// A settings bundle's code in one process: what the bundle loader leaves there when it loads
// the bundle's module. It makes the bundle's own classes by name (NSClassFromString, then
// alloc and init) for the pages and cells its specifier lists name. A module exports the C
// function `PreferenceBundleLoad`, which the loader calls once per process with the
// bundle's folder.
#pragma once

#include "runtime/LoadedLibrary.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class PSListController;
class PSSpecifier;
class PSTableCell;

namespace platform {

class PreferenceBundle : public LoadedLibrary {
public:
    // The bundle's folder on the device, where its specifier lists are.
    virtual const std::string& bundlePath() const = 0;
    // A new page of the named class; none for a class the bundle does not have.
    virtual Ref<PSListController> makeListController(std::string_view className) = 0;
    // A new cell of the named class, initialised with initWithStyle:reuseIdentifier:specifier:;
    // none for a class the bundle does not have.
    virtual Ref<PSTableCell> makeCell(std::string_view className, std::int64_t style,
                                      const std::optional<std::string>& reuseIdentifier,
                                      const Ref<PSSpecifier>& specifier) = 0;
};

using PreferenceBundleLoadFunction = PreferenceBundle* (*)(Process& process, const std::string& bundlePath);
inline constexpr const char* kPreferenceBundleLoadSymbol = "PreferenceBundleLoad";

// The Settings application's bundle loader: the bundle's module (its Info.plist's
// CFBundleExecutable) is opened with dlopen and loaded into the process the first time the
// process needs it; later calls find it there. None, with an error in the system log, when
// the bundle, its module or its entry cannot be found.
PreferenceBundle* loadPreferenceBundle(Process& process, const std::string& bundlePath);

// The class a bundle names as its first page (its Info.plist's NSPrincipalClass); none when
// it names none.
std::optional<std::string> principalClassOfBundle(Process& process, const std::string& bundlePath);

}  // namespace platform
