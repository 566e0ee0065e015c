/*
 * Checks, repairs and quotes UTF-8 text through GLib. quotedText walks the text one character at a
 * time with g_utf8_get_char_validated. It copies printable characters as they are and writes
 * invalid bytes, NUL and unseen characters as escapes built by escapedByte and escapedCharacter.
 * isUnseen decides which characters a terminal would act on or hide.
 */
#include "foundation/UTF8.h"

#include <cstdio>

#include <glib.h>

namespace platform {

namespace {

// A byte as \xNN: ASCII controls, and bytes that are no part of a character.
std::string escapedByte(unsigned char byte) {
    char text[8];
    // Four characters plus the terminator fit in 8; byte 0x1B, for example, becomes \x1B.
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

// Any other character as \uNNNN (or \UNNNNNNNN past the first plane).
std::string escapedCharacter(gunichar c) {
    char text[12];
    std::snprintf(text, sizeof text, c > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(c));
    return text;
}

// Characters a terminal acts on or shows as nothing: controls, formatting characters (a
// byte-order mark, direction overrides), line and paragraph separators.
bool isUnseen(gunichar c) {
    switch (g_unichar_type(c)) {
    case G_UNICODE_CONTROL:
    case G_UNICODE_FORMAT:
    case G_UNICODE_LINE_SEPARATOR:
    case G_UNICODE_PARAGRAPH_SEPARATOR: return true;
    default: return false;
    }
}

}  // namespace

bool isValidUTF8(std::string_view text) {
    return g_utf8_validate_len(text.data(), text.size(), nullptr);
}

std::string validUTF8(std::string_view text) {
    // Valid text is copied as it is, with no GLib allocation.
    if (isValidUTF8(text)) return std::string(text);
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result(valid);
    g_free(valid);
    return result;
}

std::string firstCharacter(std::string_view text) {
    if (text.empty()) return {};
    const gchar* end = text.data() + text.size();
    const gchar* next = g_utf8_find_next_char(text.data(), end);
    // GLib gives null when no further character starts before end, so a one-character text is
    // returned whole.
    return std::string(text.data(), next ? next : end);
}

std::string quotedText(std::string_view text, std::size_t characters) {
    std::string quoted = "\"";
    std::size_t at = 0;
    for (std::size_t shown = 0; at < text.size() && shown < characters; ++shown) {
        const gchar* start = text.data() + at;
        const gssize left = static_cast<gssize>(text.size() - at);
        const gunichar c = g_utf8_get_char_validated(start, left);
        // -1 marks an invalid sequence, -2 one cut off by the end of the text, and 0 a NUL. Each
        // of these is written as a single escaped byte, and the walk moves on by one byte, so each
        // bad byte counts as one shown character.
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || c == 0) {
            quoted += escapedByte(static_cast<unsigned char>(*start));
            ++at;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(g_utf8_next_char(start) - start);
        // With quotes and backslashes escaped, the closing quote is the only bare quote in the
        // output.
        if (c == '"' || c == '\\') quoted += {'\\', static_cast<char>(c)};
        else if (c == '\n') quoted += "\\n";
        else if (c == '\t') quoted += "\\t";
        else if (c == '\r') quoted += "\\r";
        else if (isUnseen(c)) quoted += c < 0x80 ? escapedByte(static_cast<unsigned char>(c)) : escapedCharacter(c);
        else quoted.append(start, length);
        at += length;
    }
    quoted += '"';
    // Cut text ends with its full size, e.g. ... (300 bytes); with characters set to 0, any
    // non-empty text shows as "" followed by its size.
    if (at < text.size()) quoted += "... (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

}  // namespace platform
