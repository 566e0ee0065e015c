#include "ScenarioLines.h"

#include <algorithm>
#include <array>

namespace sim {

LineRead readScenarioLine(std::istream& input, std::string& line) {
    line.clear();
    std::array<char, 4096> chunk;
    for (;;) {
        // Room for what the limit leaves and one byte more, which tells a line that is too long.
        const std::size_t size = std::min(chunk.size(), kLongestLine - line.size() + 1);
        input.getline(chunk.data(), static_cast<std::streamsize>(size));
        const auto count = static_cast<std::size_t>(input.gcount());
        if (input.bad()) return LineRead::end;
        if (!input.fail()) {
            // The newline was taken unless the input ended first.
            line.append(chunk.data(), input.eof() ? count : count - 1);
            return LineRead::line;
        }
        if (input.eof()) return line.empty() ? LineRead::end : LineRead::line;
        // The chunk filled up and the line goes on.
        if (line.size() == kLongestLine) return LineRead::tooLong;
        line.append(chunk.data(), count);
        input.clear();
    }
}

}  // namespace sim
