/*
 * Maps a preference domain to its plist file and converts between plist nodes and the
 * PreferenceValue variant. Reads parse the whole file and pick one key. Writes read the whole
 * dictionary, change or remove one key and write it all back in binary. The coercion helpers give
 * the numeric, boolean and display forms that cells use.
 */
#include "preferences/PreferenceFiles.h"

#include "core/FileSystem.h"
#include "core/NumberConversion.h"

#include <cstdlib>
#include <sstream>
#include <type_traits>
#include <utility>

namespace platform {

std::string preferencesPath(const std::string& domain) {
    std::string path = kMobileHome;
    // A domain "d" gives kMobileHome followed by "/Library/Preferences/d.plist"; the domain is not
    // checked for separators.
    path.append("/Library/Preferences/").append(domain).append(".plist");
    return path;
}

PlistDictionary copyOfDictionary(const PlistDictionaryView& dictionary) {
    PlistDictionary copy;
    plist_t node = copy.node();
    // The entries are merged into a new empty dictionary, so the result has its own root node
    // apart from the view it came from.
    plist_dict_merge(&node, dictionary.node());
    return copy;
}

std::optional<PreferenceValue> preferenceValueOf(plist_t node) {
    if (!node) return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PreferenceValue{value != 0};
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Unsigned plist integers are stored in the variant's long long alternative.
        return PreferenceValue{static_cast<long long>(value)};
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PreferenceValue{value};
    }
    case PLIST_STRING: {
        auto text = stringOf(node);
        if (!text) return std::nullopt;
        return PreferenceValue{std::move(*text)};
    }
    // Dates, data, arrays and dictionaries have no PreferenceValue form and read as absent.
    default: return std::nullopt;
    }
}

std::optional<PreferenceValue> readPreference(const FileSystem& files, const std::string& domain,
                                              const std::string& key) {
    auto dictionary = PlistDictionary::readFromFile(files.resolve(preferencesPath(domain)));
    if (!dictionary) return std::nullopt;
    return preferenceValueOf(plist_dict_get_item(dictionary->node(), key.c_str()));
}

double doubleValueOf(const PreferenceValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
    if (const long long* number = std::get_if<long long>(&value)) return static_cast<double>(*number);
    const double real = std::holds_alternative<double>(value) ? std::get<double>(value)
                                                              : std::strtod(std::get<std::string>(value).c_str(), nullptr);
    return representableReal<double>(real).value_or(0);
}

bool boolValueOf(const PreferenceValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return boolInString(text->c_str());
    // Non-string values are true when their numeric form is non-zero, so 0.0 is false and −3 is
    // true.
    return doubleValueOf(value) != 0;
}

std::string describePreferenceValue(const PreferenceValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "YES" : "NO";
    if (const long long* number = std::get_if<long long>(&value)) return std::to_string(*number);
    if (const double* real = std::get_if<double>(&value)) {
        std::ostringstream text;
        // Default stream formatting gives six significant digits, so 0.1234567 shows as "0.123457"
        // and 2.0 as "2".
        text << *real;
        return text.str();
    }
    return std::get<std::string>(value);
}

bool setPreference(const FileSystem& files, const std::string& domain, const std::string& key,
                   const PreferenceValue& value) {
    const auto path = files.resolve(preferencesPath(domain));
    // A missing or unreadable file becomes an empty dictionary, so writing replaces it and none of
    // its old keys are kept.
    PlistDictionary dictionary = PlistDictionary::readFromFile(path).value_or(PlistDictionary());
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // The setter is chosen from the variant's alternative, so each value keeps its plist
            // type in the file.
            if constexpr (std::is_same_v<V, bool>) dictionary.setBool(key, v);
            else if constexpr (std::is_same_v<V, long long>) dictionary.setInteger(key, v);
            else if constexpr (std::is_same_v<V, double>) dictionary.setReal(key, v);
            else dictionary.setString(key, v);
        },
        value);
    return dictionary.writeToFile(path, true, PlistFormat::binary);
}

bool removePreference(const FileSystem& files, const std::string& domain, const std::string& key,
                      std::string* failure) {
    const auto path = files.resolve(preferencesPath(domain));
    // A failed read returns before anything is written, leaving whatever reason readFromFile gave
    // in `failure`.
    auto dictionary = PlistDictionary::readFromFile(path, failure);
    if (!dictionary) return false;
    dictionary->remove(key);
    if (dictionary->writeToFile(path, true, PlistFormat::binary)) return true;
    if (failure) *failure = "cannot be written";
    return false;
}

}  // namespace platform
