#include "Scenario.h"

#include "foundation/UTF8.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sim {

namespace {

// What a backslash and the character after it stand for inside quotes; NUL when the pair is
// no escape, and the backslash stands for itself.
char unescaped(char c) {
    switch (c) {
    case '"': return '"';
    case '\\': return '\\';
    case 'n': return '\n';
    case 't': return '\t';
    default: return '\0';
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (const char escaped = (c == '\\' && i + 1 < line.size()) ? unescaped(line[i + 1]) : '\0') {
                word += escaped;
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == '#' && !inWord) {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) throw ScenarioError("unterminated quote");
    if (inWord) words.push_back(std::move(word));
    return words;
}

double parseNumber(const std::string& word, const std::string& what) {
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        throw ScenarioError(what + " must be a number, not " + platform::quoteInput(word));
    return value;
}

double parseNumber(const std::string& word, const std::string& what, const NumberRange& range) {
    const double value = parseNumber(word, what);
    if (value < range.least || value > range.most) {
        std::ostringstream message;
        message << what << " must be from " << range.least << " to " << range.most << " " << range.unit
                << ", not " << platform::quoteInput(word);
        throw ScenarioError(message.str());
    }
    return value;
}

long long parseInteger(const std::string& word, const std::string& what) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || errno == ERANGE)
        throw ScenarioError(what + " must be a whole number, not " + platform::quoteInput(word));
    return value;
}

platform::BadgeValue parseBadgeValue(const std::string& word) {
    // "00", "+5" or "-3" are texts: a badge shows a text as it stands.
    const bool plainInteger = !word.empty() && std::all_of(word.begin(), word.end(), isDigit) &&
                              (word.size() == 1 || word.front() != '0');
    if (!plainInteger) return word;
    try {
        return parseInteger(word, "badge");
    } catch (const ScenarioError&) {
        return word;  // more digits than a number holds
    }
}

}  // namespace sim
