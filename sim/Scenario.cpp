#include "Scenario.h"

#include "foundation/UTF8.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>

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

// Enough of a word or a path to recognise it.
constexpr std::size_t kEchoedCharacters = 60;

}  // namespace

std::string quoteInput(std::string_view text) { return platform::quotedText(text, kEchoedCharacters); }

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

namespace {

// Decimal notation: a sign, digits with a point among or around them, an exponent. What else
// the C library reads as a number (hexadecimal, "inf", "nan") is no number of a scenario.
bool isDecimal(const std::string& word) {
    std::size_t at = 0;
    auto skipDigits = [&word, &at] {
        const std::size_t first = at;
        while (at < word.size() && word[at] >= '0' && word[at] <= '9') ++at;
        return at > first;
    };
    // Steps over one of the characters, if it comes next.
    auto skip = [&word, &at](std::string_view characters) {
        const bool next = at < word.size() && characters.find(word[at]) != std::string_view::npos;
        at += next;
        return next;
    };
    skip("+-");
    bool digits = skipDigits();
    if (skip(".")) digits = skipDigits() || digits;
    if (!digits) return false;
    if (skip("eE")) {
        skip("+-");
        if (!skipDigits()) return false;
    }
    return at == word.size();
}

}  // namespace

double parseNumber(const std::string& word, const std::string& what) {
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (!isDecimal(word) || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        throw ScenarioError(what + " must be a number, not " + quoteInput(word));
    return value;
}

double parseNumber(const std::string& word, const std::string& what, const NumberRange& range) {
    const double value = parseNumber(word, what);
    if (value < range.least || value > range.most) {
        std::ostringstream message;
        message << what << " must be from " << range.least << " to " << range.most << " " << range.unit
                << ", not " << quoteInput(word);
        throw ScenarioError(message.str());
    }
    return value;
}

long long parseInteger(const std::string& word, const std::string& what) {
    // Decimal digits after an optional sign, nothing else (no space, no "0x").
    const std::size_t sign = word.starts_with('+') || word.starts_with('-') ? 1 : 0;
    if (word.size() == sign || word.find_first_not_of("0123456789", sign) != std::string::npos)
        throw ScenarioError(what + " must be a whole number, not " + quoteInput(word));
    errno = 0;
    const long long value = std::strtoll(word.c_str(), nullptr, 10);
    if (errno == ERANGE)
        throw ScenarioError(what + " must be a whole number, not " + quoteInput(word));
    return value;
}

void expectName(const std::string& word, const std::string& what) {
    if (word.empty()) throw ScenarioError(what + " must not be empty");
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
