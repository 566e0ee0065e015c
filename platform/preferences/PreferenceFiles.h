// How the Settings application's preference framework keeps a domain's values: the file
// "<home>/Library/Preferences/<domain>.plist", read whole, changed and written back whole,
// in the binary format.
#pragma once

#include "foundation/PropertyList.h"

#include <string>
#include <variant>

namespace platform {

class FileSystem;

inline constexpr const char* kMobileHome = "/var/mobile";

std::string preferencesPath(const std::string& domain);

// A value the framework stores, as the settings cells write it.
using PreferenceValue = std::variant<bool, long long, double, std::string>;

// Sets one key; a missing or unreadable file starts as an empty dictionary.
bool setPreference(const FileSystem& files, const std::string& domain, const std::string& key,
                   const PreferenceValue& value);
// Removes one key; nothing is written when the file is missing or unreadable.
bool removePreference(const FileSystem& files, const std::string& domain, const std::string& key);

}  // namespace platform
