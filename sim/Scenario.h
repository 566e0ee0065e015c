// The scenario language: one command per line, "#" starts a comment, words are split on
// spaces and double quotes group words (with \" and \\ inside quotes).
#pragma once

#include "device/DeviceConfig.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

// A line or an argument the simulator cannot take; the message says what is wrong.
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The words of a line; none for a blank or comment line.
std::vector<std::string> splitWords(const std::string& line);

// Number parsing that refuses trailing junk.
double parseNumber(const std::string& word, const std::string& what);
long long parseInteger(const std::string& word, const std::string& what);
// A badge: a number when the word reads as one, else the text itself.
platform::BadgeValue parseBadgeValue(const std::string& word);

}  // namespace sim
