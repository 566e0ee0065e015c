// Property lists whose strings hold a NUL. The platform writes such a string in UTF-16 when
// anything in it is not ASCII; libplist itself never writes a NUL, so the test writes a stand-in
// and turns it into one.
#pragma once

#include "core/PropertyList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace testing_support {

// Stands for the NUL in a test's strings: U+2400, the symbol for NUL.
inline constexpr const char* kNul = "\u2400";

// The dictionary in the binary format, each kNul in `texts` (its keys or string values) a real
// U+0000. Besides kNul the texts are ASCII.
inline std::string binaryWithNuls(const platform::PlistDictionary& dictionary,
                                  const std::vector<std::string>& texts) {
    std::string bytes = dictionary.serialize(platform::PlistFormat::binary);
    const std::string marker = kNul;
    for (const std::string& text : texts) {
        // The string as the file holds it, big-endian UTF-16, with the stand-in's code unit.
        std::string encoded;
        std::string withNul;
        for (std::size_t at = 0; at < text.size();) {
            if (text.compare(at, marker.size(), marker) == 0) {
                encoded += std::string("\x24\x00", 2);
                withNul += std::string(2, '\0');
                at += marker.size();
            } else {
                encoded += std::string(1, '\0') + text[at];
                withNul += std::string(1, '\0') + text[at];
                ++at;
            }
        }
        const auto found = bytes.find(encoded);
        if (found == std::string::npos) ADD_FAILURE() << "no UTF-16 string for " << text;
        else bytes.replace(found, encoded.size(), withNul);
    }
    return bytes;
}

// A binary property list of `strings`, each kNul in the values a real U+0000.
inline std::string binaryPlistWithNuls(const std::map<std::string, std::string>& strings) {
    platform::PlistDictionary dictionary;
    std::vector<std::string> withNuls;
    for (const auto& [key, value] : strings) {
        dictionary.setString(key, value);
        if (value.find(kNul) != std::string::npos) withNuls.push_back(value);
    }
    return binaryWithNuls(dictionary, withNuls);
}

}  // namespace testing_support
