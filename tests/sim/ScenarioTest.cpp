/*
 * Checks the scenario parser's building blocks through tables of inputs and expected results.
 * splitWords breaks a line into words, honouring double quotes, escapes inside quotes and a #
 * comment. parseNumber and parseInteger accept only plain decimal words and throw ScenarioError on
 * anything else. parseBadgeValue tells a plain integer from text. Each table runs in a loop that
 * streams the input with any failure, so the failing case is named.
 */
#include "Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

TEST(ScenarioWords, SplitOnSpacesWithQuotesAndComments) {
    struct Case {
        const char* line;
        Words words;
    };
    for (const Case& c : {
             Case{"", {}},
             Case{"   \t ", {}},
             Case{"# only a comment", {}},
             Case{"boot", {"boot"}},
             Case{"  wait   0.3  ", {"wait", "0.3"}},
             Case{"boot # and a comment", {"boot"}},
             Case{"app com.x.A \"Two Words\" badge=5", {"app", "com.x.A", "Two Words", "badge=5"}},
             Case{"prefs set theme string \"\"", {"prefs", "set", "theme", "string", ""}},
             Case{"say \"a # inside\"", {"say", "a # inside"}},
             Case{"say \"escaped \\\" and \\\\\"", {"say", "escaped \" and \\"}},
             Case{"say \"two\\nlines\" \"a\\tb\"", {"say", "two\nlines", "a\tb"}},
             Case{"say \"\\\\n stays\"", {"say", "\\n stays"}},
             Case{"say \"C:\\path\\x\"", {"say", "C:\\path\\x"}},
             Case{"say un\\quoted\\n", {"say", "un\\quoted\\n"}},
             Case{"say half\"quoted part\"", {"say", "halfquoted part"}},
             Case{"say tag#notacomment", {"say", "tag#notacomment"}},
             Case{"boot\r", {"boot"}},
         })
        EXPECT_EQ(sim::splitWords(c.line), c.words) << c.line;
}

TEST(ScenarioWords, AnUnterminatedQuoteIsAnError) {
    EXPECT_THROW(sim::splitWords("app com.x \"Name"), sim::ScenarioError);
}

TEST(ScenarioNumbers, AreDecimalWithoutTrailingJunk) {
    struct Case {
        const char* word;
        double value;
    };
    // A sign, a leading or trailing dot, an exponent and leading zeros are all accepted.
    // EXPECT_DOUBLE_EQ allows for rounding, so 2.5E-1 may come back as 0.25 to within a few units
    // in the last place.
    for (const Case& c : {Case{"0.25", 0.25}, Case{"-3", -3}, Case{"+3", 3}, Case{".5", 0.5}, Case{"5.", 5},
                          Case{"1e3", 1000}, Case{"2.5E-1", 0.25}, Case{"007", 7}})
        EXPECT_DOUBLE_EQ(sim::parseNumber(c.word, "n"), c.value) << c.word;
    EXPECT_EQ(sim::parseInteger("-12", "n"), -12);
    EXPECT_EQ(sim::parseInteger("+12", "n"), 12);
    // These are refused: the empty word, surrounding spaces, non-finite words (nan, inf, and
    // 1e999, which overflows), hexadecimal forms, and an incomplete dot, sign or exponent.
    for (const char* word : {"", "1x", "abc", "nan", "inf", "infinity", "1e999", "0x10", "0X1p4", " 5", "5 ", ".",
                             "-", "e3", "1e", "1e+", "1.2.3", "--1"})
        EXPECT_THROW(sim::parseNumber(word, "n"), sim::ScenarioError) << word;
    // parseInteger also refuses a fraction, an exponent, a bare sign and a twenty-digit value too
    // large for the integer, while still accepting a leading sign as shown above.
    for (const char* word : {"", "1.5", "7 ", " 7", "+", "0x10", "1e3", "99999999999999999999"})
        EXPECT_THROW(sim::parseInteger(word, "n"), sim::ScenarioError) << word;
}

TEST(ScenarioBadges, APlainIntegerIsANumberAndAnythingElseAText) {
    struct Case {
        const char* word;
        platform::BadgeValue value;
    };
    // Only a canonical non-negative integer becomes a number. Leading zeros, a sign, a fraction,
    // the empty word and a value too large all stay text, so "07" shows exactly as written.
    for (const Case& c : {
             Case{"0", 0LL},
             Case{"7", 7LL},
             Case{"120", 120LL},
             Case{"00", "00"},
             Case{"07", "07"},
             Case{"-3", "-3"},
             Case{"+5", "+5"},
             Case{"1.5", "1.5"},
             Case{"", ""},
             Case{"New", "New"},
             Case{"99999999999999999999", "99999999999999999999"},
         })
        EXPECT_EQ(sim::parseBadgeValue(c.word), c.value) << c.word;
}

}  // namespace
