// The depth of a property list, told from its bytes before the library parses it.
#include "support/OddPropertyLists.h"

#include "core/PlistNesting.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// How many levels of dictionaries and arrays the library builds from the list; 0 when it
// reads none.
int levelsBuilt(plist_t node) {
    const plist_type type = plist_get_node_type(node);
    if (type != PLIST_DICT && type != PLIST_ARRAY) return 0;
    int deepest = 0;
    const std::uint32_t items = type == PLIST_ARRAY ? plist_array_get_size(node) : plist_dict_get_size(node);
    for (std::uint32_t i = 0; i < items; ++i) {
        // A dictionary's items are its values: keys and values alternate below it.
        plist_t item = type == PLIST_ARRAY ? plist_array_get_item(node, i) : nullptr;
        if (type == PLIST_DICT) {
            plist_dict_iter iter = nullptr;
            plist_dict_new_iter(node, &iter);
            for (std::uint32_t skipped = 0; skipped <= i; ++skipped)
                plist_dict_next_item(node, iter, nullptr, &item);
            std::free(iter);
        }
        deepest = std::max(deepest, levelsBuilt(item));
    }
    return deepest + 1;
}

int levelsTheLibraryBuilds(const std::string& text) {
    plist_t root = nullptr;
    plist_from_memory(text.data(), static_cast<std::uint32_t>(text.size()), &root);
    const int levels = root ? levelsBuilt(root) : 0;
    plist_free(root);
    return levels;
}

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

TEST(PlistNesting, XmlTagsWrittenOddlyCountAsTheLibraryReadsThem) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string (*list)(int levels);
    };
    for (const Case& c : {
             // The library ends a tag's name at a NUL: these are arrays and dictionaries.
             Case{"a NUL after the name",
                  [](int levels) {
                      return xmlList(nestedXml(levels, "<array\0>"s, "<array\0/>"s, "</array\0>"s));
                  }},
             Case{"a NUL and more after the name",
                  [](int levels) {
                      return xmlList(
                          nestedXml(levels, "<dict\0x><key>k</key>"s, "<dict\0 y/>"s, "</dict\0x>"s));
                  }},
             // The library passes over quoted text in a tag whole, closing tags and '>' in it too.
             Case{"quoted tags inside a tag",
                  [](int levels) {
                      return xmlList(nestedXml(levels, "<array a=\"></array>\">", "<array/>", "</array>"));
                  }},
             // An empty outermost level stays the parent of what follows it.
             Case{"after an empty outermost level",
                  [](int levels) {
                      return xmlList("<dict/><key>k</key>" +
                                     nestedXml(levels - 1, "<array>", "<array/>", "</array>"));
                  }},
         }) {
        SCOPED_TRACE(c.name);
        for (const int levels : {kPlistNestingLimit, kPlistNestingLimit + 1}) {
            const std::string list = c.list(levels);
            ASSERT_EQ(levelsTheLibraryBuilds(list), levels);
            EXPECT_EQ(fitsNestingLimit(list), levels <= kPlistNestingLimit) << levels;
        }
    }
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
