#include "preferences/PreferenceFiles.h"

#include "foundation/FileSystem.h"

#include <type_traits>

namespace platform {

std::string preferencesPath(const std::string& domain) {
    return std::string(kMobileHome) + "/Library/Preferences/" + domain + ".plist";
}

bool setPreference(const FileSystem& files, const std::string& domain, const std::string& key,
                   const PreferenceValue& value) {
    const auto path = files.resolve(preferencesPath(domain));
    PlistDictionary dictionary = PlistDictionary::readFromFile(path).value_or(PlistDictionary());
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) dictionary.setBool(key, v);
            else if constexpr (std::is_same_v<V, long long>) dictionary.setInteger(key, v);
            else if constexpr (std::is_same_v<V, double>) dictionary.setReal(key, v);
            else dictionary.setString(key, v);
        },
        value);
    return dictionary.writeToFile(path, true, PlistFormat::binary);
}

bool removePreference(const FileSystem& files, const std::string& domain, const std::string& key) {
    const auto path = files.resolve(preferencesPath(domain));
    auto dictionary = PlistDictionary::readFromFile(path);
    if (!dictionary) return false;
    dictionary->remove(key);
    return dictionary->writeToFile(path, true, PlistFormat::binary);
}

}  // namespace platform
