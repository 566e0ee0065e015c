// Property lists no real file holds, for tests of what the device does when it finds one:
// nested far deeper than any real list, or put together object by object in the binary format
// (shared or circular references), which the library's own writer cannot make.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// An XML list of `levels` dictionaries, each inside the one before under the key "k"; the
// innermost holds "bottom" = YES. With `nulInTags`, a NUL follows the name in each tag
// ("<dict\0>"), which the library reads past as it reads "<dict>".
std::string deepXmlPlist(int levels, bool nulInTags = false);
// The same in the binary format.
std::string deepBinaryPlist(int levels);

// A binary list written object by object. Each call gives the new object's index; references
// may name objects added later, or the object itself.
class BinaryPlistWriter {
public:
    std::size_t dictionary(const std::vector<std::pair<std::size_t, std::size_t>>& keysAndValues);
    std::size_t array(const std::vector<std::size_t>& items);
    std::size_t string(const std::string& ascii);
    // A string written in UTF-16, as the platform writes any that is not ASCII.
    std::size_t utf16String(const std::u16string& text);
    std::size_t boolean(bool value);
    // Lays out the list with its root object.
    std::string bytes(std::size_t root) const;

private:
    std::size_t add(std::string encoded);
    // A container's marker and count, then its references.
    static std::string container(unsigned kind, const std::vector<std::size_t>& references, std::size_t count);

    std::vector<std::string> objects_;
};

}  // namespace testing_support
