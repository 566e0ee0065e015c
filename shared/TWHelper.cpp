/*
 * Builds the paths to the preference file, identifier store and themes, and reads them at each
 * call with no caching. currentThemePath falls back to the default theme whenever the preference
 * is missing or does not name one folder, so currentThemeConfig never reads outside the themes
 * folder.
 */
#include "TWHelper.h"

#include "foundation/DeviceFiles.h"

namespace tarnwick {

namespace {
// Both files live in the preferences folder under the process's home directory.
std::string preferencesFile(platform::Process& process, const std::string& name) {
    return platform::preferencesFilePath(platform::NSHomeDirectory(process), name);
}
}  // namespace

std::string TWHelper::settingsPath(platform::Process& process) {
    return preferencesFile(process, std::string(kPreferencesDomain) + ".plist");
}

std::optional<platform::PlistDictionary> TWHelper::settings(platform::Process& process) {
    return platform::dictionaryWithContentsOfFile(process, settingsPath(process));
}

std::string TWHelper::identifierStorePath(platform::Process& process) {
    return preferencesFile(process, kIdentifierStoreFileName);
}

std::optional<std::string> TWHelper::makeUUID(platform::Process& process) {
    auto store = platform::dictionaryWithContentsOfFile(process, identifierStorePath(process));
    // A missing or unreadable store, or a missing "UUID" key, gives none.
    return store ? store->stringValue("UUID") : std::nullopt;
}

std::string TWHelper::themesPath() { return "/Library/Tarnwick/themes/"; }

bool isSingleFolderName(const std::string& name) {
    // Rejects names that would leave or skip the themes folder: "..", "." and "a/b" fail,
    // "Dark.theme" passes.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string TWHelper::currentThemePath(platform::Process& process) {
    std::optional<std::string> theme;
    if (auto preferences = settings(process)) theme = preferences->stringValue("theme");
    // The default is also used when the preference file itself is missing.
    if (!theme || !isSingleFolderName(*theme)) theme = kDefaultThemeName;
    // "Dark.theme" gives "/Library/Tarnwick/themes/Dark.theme/".
    return themesPath() + *theme + "/";
}

std::optional<platform::PlistDictionary> TWHelper::currentThemeConfig(platform::Process& process) {
    return platform::dictionaryWithContentsOfFile(process, currentThemePath(process) + "/config.plist");
}

bool TWHelper::writeDictionary(platform::Process& process, const platform::PlistDictionary& dictionary,
                               const std::string& path) {
    // true asks for an atomic write.
    return platform::writeDictionaryToFile(process, dictionary, path, true);
}

}  // namespace tarnwick
