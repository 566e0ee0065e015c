// The depth of a property list, told from its bytes before the library parses it.
#include "support/OddPropertyLists.h"

#include "core/PlistNesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::fitsNestingLimit;
using platform::kPlistNestingLimit;
using testing_support::BinaryPlistWriter;

// `levels` levels, each inside the one before, written with the given tags.
std::string nestedXml(int levels, const std::string& open, const std::string& innermost, const std::string& close) {
    std::string text;
    for (int i = 1; i < levels; ++i) text += open;
    text += innermost;
    for (int i = 1; i < levels; ++i) text += close;
    return text;
}

std::string xmlList(const std::string& body) { return "<plist version=\"1.0\">" + body + "</plist>"; }

TEST(PlistNesting, XmlCountsTheLevelsTheLibraryBuilds) {
    struct Case {
        const char* name;
        std::string text;
        bool fits;
    };
    const int limit = kPlistNestingLimit;
    for (const Case& c : {
             Case{"at the limit", xmlList(nestedXml(limit, "<array>", "<array/>", "</array>")), true},
             Case{"an empty innermost level counts", xmlList(nestedXml(limit + 1, "<array>", "<array/>", "</array>")),
                  false},
             Case{"spaces in the tags", xmlList(nestedXml(limit + 1, "<array >", "<array />", "</array >")), false},
             // Two levels a step, then one.
             Case{"dictionaries and arrays alike, within",
                  xmlList(nestedXml(limit / 2, "<dict><key>a</key><array>", "<dict/>", "</array></dict>")), true},
             Case{"dictionaries and arrays alike, beyond",
                  xmlList(nestedXml(limit / 2 + 1, "<dict><key>a</key><array>", "<dict/>", "</array></dict>")), false},
             Case{"levels side by side do not add up",
                  xmlList("<array>" + nestedXml(limit - 1, "<array>", "<array/>", "</array>") +
                          nestedXml(limit - 1, "<array>", "<array/>", "</array>") + "</array>"),
                  true},
             Case{"tags in comments and character data are text",
                  xmlList(nestedXml(limit, "<array><!-- <array><array> -->", "<string><![CDATA[<array>]]></string>",
                                    "</array>")),
                  true},
             Case{"closing tags in a comment close nothing",
                  xmlList(nestedXml(limit + 1, "<array><!-- </array></array> -->", "<array/>", "</array>")), false},
             Case{"other elements are no level", xmlList(nestedXml(limit + 1, "<key>", "<true/>", "</key>")), true},
         })
        EXPECT_EQ(fitsNestingLimit(c.text), c.fits) << c.name;
}

TEST(PlistNesting, BinaryFollowsTheReferencesOnce) {
    // A chain of arrays `levels` deep ending in `last`, the outermost first.
    auto chain = [](BinaryPlistWriter& list, int levels, std::size_t last) {
        std::size_t inner = last;
        for (int i = 0; i < levels; ++i) inner = list.array({inner});
        return inner;
    };
    const int limit = kPlistNestingLimit;

    BinaryPlistWriter atLimit;
    EXPECT_TRUE(fitsNestingLimit(atLimit.bytes(chain(atLimit, limit, atLimit.boolean(true)))));
    BinaryPlistWriter beyond;
    EXPECT_FALSE(fitsNestingLimit(beyond.bytes(chain(beyond, limit + 1, beyond.boolean(true)))));

    // Each level holds the next twice: 2^60 paths, walked once each level.
    BinaryPlistWriter shared;
    std::size_t inner = shared.string("leaf");
    for (int i = 0; i < 60; ++i) inner = shared.array({inner, inner});
    EXPECT_TRUE(fitsNestingLimit(shared.bytes(inner)));

    // A level reached first by a short path counts by its longest: the outer array holds a
    // 60-deep chain directly and again under 10 more levels.
    BinaryPlistWriter longestPath;
    const std::size_t deep = chain(longestPath, 60, longestPath.boolean(true));
    const std::size_t detour = chain(longestPath, 10, deep);
    EXPECT_FALSE(fitsNestingLimit(longestPath.bytes(longestPath.array({deep, detour}))));

    // A list that holds itself is endlessly deep.
    BinaryPlistWriter circular;
    circular.array({1});
    circular.array({0});
    EXPECT_FALSE(fitsNestingLimit(circular.bytes(0)));
}

TEST(PlistNesting, ABinaryListThatCannotBeFollowedDoesNotFit) {
    BinaryPlistWriter list;
    const std::string good = list.bytes(list.array({list.boolean(true)}));
    ASSERT_TRUE(fitsNestingLimit(good));
    BinaryPlistWriter dangling;
    dangling.array({7});
    BinaryPlistWriter noRoot;
    noRoot.boolean(true);
    for (const std::string& bytes : {good.substr(0, good.size() - 1), std::string("bplist00"), dangling.bytes(0),
                                     noRoot.bytes(3)})
        EXPECT_FALSE(fitsNestingLimit(bytes)) << bytes.size();
}

}  // namespace
