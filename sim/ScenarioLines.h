// A scenario's lines as a stream gives them. A line takes the room it needs, up to
// kLongestLine bytes; a longer one is refused as soon as it passes the limit, before the rest
// of it is read: a stream may never end a line.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace sim {

// The longest scenario line taken, in bytes: far beyond any real one.
inline constexpr std::size_t kLongestLine = std::size_t{1} << 20;

enum class LineRead {
    line,     // the next line, without its newline
    end,      // no line is left, or the stream could not be read (the stream tells which)
    tooLong,  // the next line is longer than kLongestLine
};

// Reads the next line of `input` into `line`, which keeps its room from one line to the next.
LineRead readScenarioLine(std::istream& input, std::string& line);

}  // namespace sim
