// Property lists through libplist. PlistDictionary owns a dictionary node (NSMutableDictionary
// read from or written to a file); PlistDictionaryView reads a nested dictionary in place.
// Values are read the way Foundation reads them from NSNumber and NSString objects.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <plist/plist.h>

namespace platform {

enum class PlistFormat { xml, binary };

// The text of a string node; none for another kind of node, and for a string that holds a NUL
// (only a malformed XML list gives one; no text of the device holds one), which reads as a
// value of the wrong kind.
std::optional<std::string> stringOf(plist_t node);

// NSString boolValue: YES on a leading "Y", "y", "T", "t" or a digit 1-9 (after white space,
// signs and zeros).
bool boolInString(const char* text);

class PlistDictionaryView {
public:
    explicit PlistDictionaryView(plist_t node) : node_(node) {}

    bool contains(const std::string& key) const { return item(key) != nullptr; }
    std::vector<std::string> keys() const;

    // boolValue, floatValue, doubleValue, longLongValue: numbers, booleans and numeric
    // strings give their value; anything else, or an absent key, gives NO or 0. A real that
    // the type cannot hold (not finite, or beyond a float's range) reads as absent, 0; an
    // integer saturates at the ends of its range, as the platform's number object does.
    bool boolValue(const std::string& key) const;
    float floatValue(const std::string& key) const;
    double doubleValue(const std::string& key) const;
    long long integerValue(const std::string& key) const;
    // A string value (stringOf); none for an absent key or another kind of value.
    std::optional<std::string> stringValue(const std::string& key) const;
    // A nested dictionary; none for an absent key or another kind of value.
    std::optional<PlistDictionaryView> dictionaryValue(const std::string& key) const;

    plist_t node() const { return node_; }

protected:
    plist_t item(const std::string& key) const;
    plist_t node_;
};

class PlistDictionary : public PlistDictionaryView {
public:
    PlistDictionary();
    ~PlistDictionary();
    PlistDictionary(const PlistDictionary& other);
    PlistDictionary& operator=(const PlistDictionary& other);
    PlistDictionary(PlistDictionary&& other) noexcept;
    PlistDictionary& operator=(PlistDictionary&& other) noexcept;

    // dictionaryWithContentsOfFile: binary or XML; none when the file is missing, is not a
    // regular file, cannot be read or parsed, is one the library cannot be handed
    // (isSafeToParse: nested deeper than kPlistNestingLimit, a key holding a NUL) or does not
    // hold a dictionary. `failure`, when given, then says why.
    static std::optional<PlistDictionary> readFromFile(const std::filesystem::path& path,
                                                       std::string* failure = nullptr);
    static std::optional<PlistDictionary> parse(const std::string& data);

    // writeToFile:atomically:, as XML.
    bool writeToFile(const std::filesystem::path& path, bool atomically,
                     PlistFormat format = PlistFormat::xml) const;
    std::string serialize(PlistFormat format) const;

    void setBool(const std::string& key, bool value);
    void setInteger(const std::string& key, long long value);
    void setReal(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);
    void setDictionary(const std::string& key, const PlistDictionary& value);
    void remove(const std::string& key);

private:
    explicit PlistDictionary(plist_t adopted) : PlistDictionaryView(adopted) {}
};

}  // namespace platform
