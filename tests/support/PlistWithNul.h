// Property lists whose strings hold a NUL. The platform writes such a string in UTF-16 when
// anything in it is not ASCII; libplist itself never writes a NUL, so the test writes a stand-in
// and turns it into one.
#pragma once

#include "core/PropertyList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace testing_support {

// Stands for the NUL in a test's strings: U+2400, the symbol for NUL.
inline constexpr const char* kNul = "\u2400";

// A binary property list of `strings`, each kNul in them a real U+0000. Besides kNul the
// strings are ASCII.
inline std::string binaryPlistWithNuls(const std::map<std::string, std::string>& strings) {
    platform::PlistDictionary dictionary;
    for (const auto& [key, value] : strings) dictionary.setString(key, value);
    std::string bytes = dictionary.serialize(platform::PlistFormat::binary);
    const std::string marker = kNul;
    for (const auto& [key, value] : strings) {
        if (value.find(marker) == std::string::npos) continue;
        // The string as the file holds it, big-endian UTF-16, with the stand-in's code unit.
        std::string encoded;
        std::string withNul;
        for (std::size_t at = 0; at < value.size();) {
            if (value.compare(at, marker.size(), marker) == 0) {
                encoded += std::string("\x24\x00", 2);
                withNul += std::string(2, '\0');
                at += marker.size();
            } else {
                encoded += std::string(1, '\0') + value[at];
                withNul += std::string(1, '\0') + value[at];
                ++at;
            }
        }
        const auto found = bytes.find(encoded);
        if (found == std::string::npos) ADD_FAILURE() << "no UTF-16 string for " << key;
        else bytes.replace(found, encoded.size(), withNul);
    }
    return bytes;
}

}  // namespace testing_support
