// The scenario language: one command per line, "#" starts a comment, words are split on
// spaces and double quotes group words. Inside quotes \" is a quote, \\ a backslash, \n a line
// break and \t a tab; any other backslash, and every backslash outside quotes, is itself.
#pragma once

#include "core/DeviceConfig.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// A malformed line or argument: the simulator cannot take it at all (exit 2); the message
// says what is wrong.
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A well-formed line that the phone could not carry out: nothing to act on (no alert
// showing, no such card), or a file that cannot be written (exit 1); the message says what
// stood in the way.
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// For messages that echo what a person gave (a word, an argument, a path): the text quoted
// onto one line with what a terminal would act on escaped, cut to a readable length
// (platform::quotedText).
std::string quoteInput(std::string_view text);

// The words of a line; none for a blank or comment line.
std::vector<std::string> splitWords(const std::string& line);

// The span a number may take, and its unit for messages.
struct NumberRange {
    double least, most;
    const char* unit;
};
// Durations: up to an hour, so that no line runs the clock for longer.
inline constexpr NumberRange kDuration{0, 3600, "seconds"};
// Points and distances on the screen, either way: as far as the longest screen side.
inline constexpr NumberRange kLength{-platform::kLongestScreenSide, platform::kLongestScreenSide, "points"};

// Decimal numbers only: trailing junk, hexadecimal and what is not finite are refused.
double parseNumber(const std::string& word, const std::string& what);
// The same, refusing numbers outside the range.
double parseNumber(const std::string& word, const std::string& what, const NumberRange& range);
long long parseInteger(const std::string& word, const std::string& what);
// A name (a bundle identifier, an event, a notice): any text but the empty one.
void expectName(const std::string& word, const std::string& what);
// A badge: a number when the word is a plain integer (digits, no leading zero), else the
// text itself.
platform::BadgeValue parseBadgeValue(const std::string& word);

}  // namespace sim
