// Tarnwick's one way to its preference file, installation identifier and themes. Class
// methods only, no state: everything is read afresh from disk at every call. Beside it, the
// names that Tarnwick's libraries agree on, each spelt here once.
#pragma once

#include "core/PropertyList.h"

#include <optional>
#include <string>

namespace platform {
class Process;
}

namespace tarnwick {

// The preference domain: the overlay reads its file, the settings panel's rows write it.
inline constexpr const char* kPreferencesDomain = "com.veskaro.tarnwick-preferences";
// The Darwin notice the settings panel posts when the user applies changes.
inline constexpr const char* kSettingsChangedNotification = "com.veskaro.tarnwick-preferences/settingschanged";
// The Darwin notices the in-app client posts to the overlay: a video took the screen or gave
// it back, and a rotation of the application's interface began or completed.
inline constexpr const char* kHideGrabberNotification = "TWHideGrabber";
inline constexpr const char* kShowGrabberNotification = "TWShowGrabber";
inline constexpr const char* kRotationBeganNotification = "TWRotationBegan";
inline constexpr const char* kRotationCompletedNotification = "TWRotationCompleted";
// The Darwin notices the overlay posts to the application it pins, each the application's
// bundle identifier followed by one of these.
inline constexpr const char* kPortraitRotateSuffix = "TWPortraitRotate";
inline constexpr const char* kUpsideDownRotateSuffix = "TWUpsideDownRotate";
inline constexpr const char* kLandscapeRightRotateSuffix = "TWLandscapeRightRotate";
inline constexpr const char* kLandscapeLeftRotateSuffix = "TWLandscapeLeftRotate";
// The overlay library's name, under which SpringBoard's process keeps its instance, and the
// names under which that instance shows the simulator the live window, the context-host
// provider and the application scale.
inline constexpr const char* kOverlayLibraryName = "Tarnwick10";
inline constexpr const char* kSharedWindowExport = "sharedWindow";
inline constexpr const char* kContextHostProviderExport = "contextHostProvider";
inline constexpr const char* kApplicationScaleExport = "applicationScale";
// The side window's root view controller class, which the in-app client recognises by name.
inline constexpr const char* kOverlayViewControllerClassName = "TWViewController";
inline constexpr const char* kIdentifierStoreFileName = "com.veskaro.tarnwick-installation.plist";
inline constexpr const char* kDefaultThemeName = "Default.theme";

class TWHelper {
public:
    // "<home>/Library/Preferences/com.veskaro.tarnwick-preferences.plist"
    static std::string settingsPath(platform::Process& process);
    // The preference dictionary, read afresh; none when the file is missing or is not a
    // dictionary.
    static std::optional<platform::PlistDictionary> settings(platform::Process& process);
    // The stored installation identifier, read afresh; none while none is stored.
    static std::optional<std::string> makeUUID(platform::Process& process);

    static std::string themesPath();
    // The themes folder, the theme named by the preference `theme` (or the default theme) and
    // a final "/". A name that is not a single folder name counts as no name.
    static std::string currentThemePath(platform::Process& process);
    // The current theme's "config.plist", or none.
    static std::optional<platform::PlistDictionary> currentThemeConfig(platform::Process& process);

    // The identifier store, in the preference file's folder.
    static std::string identifierStorePath(platform::Process& process);
    // Writes a preference-folder dictionary whole. Always atomically, so that a reader never
    // sees a torn file that would read as no dictionary at all.
    static bool writeDictionary(platform::Process& process, const platform::PlistDictionary& dictionary,
                                const std::string& path);
};

// Whether a theme name names one folder inside the themes folder.
bool isSingleFolderName(const std::string& name);

}  // namespace tarnwick
