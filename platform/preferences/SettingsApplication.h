// The Settings application ("com.apple.Preferences"): a navigation controller whose first
// page lists the settings panels that PreferenceLoader entries add
// ("/Library/PreferenceLoader/Preferences/*.plist", each with an "entry" dictionary naming
// its "label", "bundle" and "detail" class). Opening an entry loads its bundle's module into
// the process (PreferenceBundle.h) and shows the bundle's first page.
#pragma once

#include "preferences/PSListController.h"

inline constexpr const char* kSettingsBundleIdentifier = "com.apple.Preferences";
inline constexpr const char* kPreferenceLoaderEntriesPath = "/Library/PreferenceLoader/Preferences/";
inline constexpr const char* kPreferenceBundlesPath = "/Library/PreferenceBundles/";

// The Settings application's first page.
class PrefsListController : public PSListController {
public:
    static constexpr const char* className = "PrefsListController";
    using Super = PSListController;

    // A group, then one link per entry, in the order of the entries' labels; made once.
    std::vector<Ref<PSSpecifier>> specifiers() override;

protected:
    void viewDidLoad() override;
    // An entry's page: the first page of its bundle, loaded into the process.
    Ref<PSListController> controllerForSpecifier(const Ref<PSSpecifier>& entry) override;
};

class UIViewController;

namespace platform {
class Runtime;
}  // namespace platform

namespace preferences {

// The preference framework's classes and the Settings application's own.
void registerSettingsClasses(platform::Runtime& runtime);
// The Settings application's first screen: its first page in a navigation controller.
Ref<UIViewController> makeSettingsScreen(platform::Process& process);

}  // namespace preferences
