// UTF-8 text from anywhere: what counts as valid, how invalid bytes are mended for drawing,
// and how text from elsewhere is quoted onto one line, as messages echo what a person gave.
#include "foundation/UTF8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(UTF8, InvalidBytesAreFoundAndMendedAsReplacementCharacters) {
    struct Case {
        std::string text;
        bool valid;
        std::string mended;
        std::string first;
    };
    for (const Case& c : {
             Case{"", true, "", ""},
             Case{"Safari", true, "Safari", "S"},
             Case{"\u00C9mile \u2713", true, "\u00C9mile \u2713", "\u00C9"},
             Case{"\U0001F600!", true, "\U0001F600!", "\U0001F600"},
             Case{"Caf\xE9", false, "Caf\uFFFD", "C"},
             Case{"\xC3", false, "\uFFFD", "\xC3"},
             Case{"\xFF\xFEok", false, "\uFFFD\uFFFDok", "\xFF"},
             Case{"a\0b"s, false, "a\uFFFDb", "a"},
         }) {
        EXPECT_EQ(platform::isValidUTF8(c.text), c.valid) << c.text;
        EXPECT_EQ(platform::validUTF8(c.text), c.mended) << c.text;
        EXPECT_EQ(platform::firstCharacter(c.text), c.first) << c.text;
    }
}

TEST(UTF8, AnEchoIsQuotedEscapedAndCut) {
    // Two two-byte characters after 59 others: the cut falls between them, never inside one.
    std::string twoByteAtTheCut(59, 'a');
    twoByteAtTheCut += "\u00E9\u00E9";
    struct Case {
        std::string input;
        std::string echo;
    };
    for (const Case& c : {
             Case{"", R"("")"},
             Case{"soon", R"("soon")"},
             Case{"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
             Case{"tab\tline\nreturn\r", R"("tab\tline\nreturn\r")"},
             Case{"bell\a escape\x1B[2J del\x7F", R"("bell\x07 escape\x1B[2J del\x7F")"},
             Case{"nul\0end"s, R"("nul\x00end")"},
             Case{"c1 \u009B", R"("c1 \u009B")"},
             Case{"\uFEFFmark \u202Eevil", R"("\uFEFFmark \u202Eevil")"},
             Case{"tag \U000E0041", R"("tag \U000E0041")"},
             Case{"Caf\xE9 \xFF", R"("Caf\xE9 \xFF")"},
             Case{"\u00C9mile \u2713", "\"\u00C9mile \u2713\""},
             Case{std::string(60, 'a'), "\"" + std::string(60, 'a') + "\""},
             Case{std::string(61, 'a'), "\"" + std::string(60, 'a') + "\"... (61 bytes)"},
             Case{twoByteAtTheCut, "\"" + twoByteAtTheCut.substr(0, 61) + "\"... (63 bytes)"},
             Case{std::string(2'000'000, 'x'), "\"" + std::string(60, 'x') + "\"... (2000000 bytes)"},
         })
        EXPECT_EQ(platform::quotedText(c.input, 60), c.echo) << c.input.substr(0, 80);
}

}  // namespace
