// Scenario lines read in chunks: a line comes back whole whatever its length against the
// chunks, up to the limit, with or without a newline at the end of the input. (The refusal of
// longer lines is the command line's, tested there.)
#include "ScenarioLines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> readEveryScenarioLine(const std::string& text) {
    std::istringstream input(text);
    std::vector<std::string> lines;
    std::string line;
    while (sim::readScenarioLine(input, line) == sim::LineRead::line) lines.push_back(line);
    EXPECT_FALSE(input.bad());
    return lines;
}

TEST(ScenarioLines, EachLineComesBackWholeAcrossChunkEdges) {
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{4094}, std::size_t{4095}, std::size_t{4096},
          std::size_t{8190}, std::size_t{8191}, sim::kLongestLine}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'x');
        EXPECT_EQ(readEveryScenarioLine(text + "\nboot\n"), (std::vector<std::string>{text, "boot"}));
        const std::vector<std::string> last =
            length == 0 ? std::vector<std::string>{"boot"} : std::vector<std::string>{"boot", text};
        EXPECT_EQ(readEveryScenarioLine("boot\n" + text), last) << "the input ends without a newline";
    }
}

}  // namespace
