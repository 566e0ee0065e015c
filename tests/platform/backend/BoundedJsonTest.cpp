// JSON from another party read with a bound on its nesting: up to the bound it reads as the
// library reads it; past the bound, however deep, it is refused as malformed text is.
#include "support/NestedJson.h"

#include "backend/BoundedJson.h"

#include <gtest/gtest.h>

namespace {

using json = nlohmann::json;
using testing_support::nestedArrays;

// `innermost` under the key "a" of objects inside one another `levels` deep.
std::string insideObjects(std::size_t levels, const std::string& innermost) {
    std::string text;
    for (std::size_t level = 0; level < levels; ++level) text += R"({"a":)";
    return text + innermost + std::string(levels, '}');
}

TEST(BoundedJson, NestingUpToTheBoundReadsAndDeeperIsRefusedAsMalformedTextIs) {
    constexpr std::size_t kBound = platform::kDeepestJsonNesting;
    struct Case {
        const char* name;
        std::string text;
        bool readable;
    };
    const std::vector<Case> cases{
        {"arrays at the bound", nestedArrays(kBound), true},
        {"arrays a level deeper", nestedArrays(kBound + 1), false},
        {"objects at the bound", insideObjects(kBound - 1, "{}"), true},
        {"objects a level deeper", insideObjects(kBound, "{}"), false},
        {"arrays a level deeper inside objects", insideObjects(kBound - 1, "[[]]"), false},
        {"brackets inside a string", '"' + std::string(1000, '[') + '"', true},
        {"a million levels, never closed", std::string(1000000, '['), false},
        {"malformed", R"({"a": )", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json value = platform::parseBoundedJson(c.text);
        EXPECT_EQ(!value.is_discarded(), c.readable);
        if (c.readable) {
            EXPECT_EQ(value, json::parse(c.text));
        }
    }
}

}  // namespace
