// How the Settings application's preference framework keeps a domain's values: the file
// "<home>/Library/Preferences/<domain>.plist", read whole, changed and written back whole,
// in the binary format.
#pragma once

#include "core/PropertyList.h"

#include <optional>
#include <string>
#include <variant>

namespace platform {

class FileSystem;

std::string preferencesPath(const std::string& domain);

// A value the framework stores, as the settings cells write it.
using PreferenceValue = std::variant<bool, long long, double, std::string>;

// A copy of a dictionary read in place (a specifier list's entry).
PlistDictionary copyOfDictionary(const PlistDictionaryView& dictionary);

// A property-list value as the framework reads it: booleans, integers, reals and strings;
// none for an absent node or another kind of value.
std::optional<PreferenceValue> preferenceValueOf(plist_t node);
// The value under one key of a domain; none when the file or the key is missing.
std::optional<PreferenceValue> readPreference(const FileSystem& files, const std::string& domain,
                                              const std::string& key);
// boolValue and doubleValue of a value, as Foundation reads NSNumber and NSString; a real
// that is not finite reads as 0.
bool boolValueOf(const PreferenceValue& value);
double doubleValueOf(const PreferenceValue& value);
// How a settings row shows a value: "YES"/"NO", the number as written, the text.
std::string describePreferenceValue(const PreferenceValue& value);

// Sets one key; a missing or unreadable file starts as an empty dictionary.
bool setPreference(const FileSystem& files, const std::string& domain, const std::string& key,
                   const PreferenceValue& value);
// Removes one key; nothing is written when the file is missing or unreadable, and `failure`,
// when given, then says why, as it does when the file cannot be written.
bool removePreference(const FileSystem& files, const std::string& domain, const std::string& key,
                      std::string* failure = nullptr);

}  // namespace platform
