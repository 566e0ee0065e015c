// UTF-8 text as the platform's strings hold it. Text that reaches the device from files on
// disk may be anything; whatever draws it or writes it out again goes through these first.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether every byte belongs to a well-formed UTF-8 sequence; a NUL byte counts as invalid,
// since C strings would end there.
bool isValidUTF8(std::string_view text);
// The text with each invalid byte replaced by U+FFFD.
std::string validUTF8(std::string_view text);
// The first character, whole (one to four bytes); empty for empty text.
std::string firstCharacter(std::string_view text);

// Text from elsewhere written out on one line (a server's message in the device's trace): in
// double quotes, cut to `characters` characters (the full length in bytes said after it),
// with quotes and backslashes escaped, and invalid bytes and characters that a terminal acts
// on or shows as nothing (controls, NUL, formatting characters) written as \xNN or \uNNNN,
// so that only plain text reaches it.
std::string quotedText(std::string_view text, std::size_t characters);

}  // namespace platform
