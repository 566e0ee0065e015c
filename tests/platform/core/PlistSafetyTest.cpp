// What the property-list library cannot be handed, told from a list's bytes before it parses
// them: a list nested too deep, a dictionary key holding a NUL.
#include "support/OddPropertyLists.h"

#include "core/PlistSafety.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::isSafeToParse;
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
    std::vector<plist_t> items;
    if (plist_get_node_type(node) == PLIST_ARRAY) {
        for (std::uint32_t i = 0; i < plist_array_get_size(node); ++i)
            items.push_back(plist_array_get_item(node, i));
    } else if (plist_get_node_type(node) == PLIST_DICT) {
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (plist_t value = nullptr; plist_dict_next_item(node, iter, nullptr, &value), value;)
            items.push_back(value);
        std::free(iter);
    } else {
        return 0;
    }
    int deepest = 0;
    for (plist_t item : items) deepest = std::max(deepest, levelsBuilt(item));
    return deepest + 1;
}

int levelsTheLibraryBuilds(const std::string& text) {
    plist_t root = nullptr;
    plist_from_memory(text.data(), static_cast<std::uint32_t>(text.size()), &root);
    const int levels = root ? levelsBuilt(root) : 0;
    plist_free(root);
    return levels;
}

TEST(PlistSafety, XmlCountsTheLevelsTheLibraryBuilds) {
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
        EXPECT_EQ(isSafeToParse(c.text), c.fits) << c.name;
}

TEST(PlistSafety, XmlTagsWrittenOddlyCountAsTheLibraryReadsThem) {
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
            EXPECT_EQ(isSafeToParse(list), levels <= kPlistNestingLimit) << levels;
        }
    }
}

TEST(PlistSafety, BinaryFollowsTheReferencesOnce) {
    // A chain of arrays `levels` deep ending in `last`, the outermost first.
    auto chain = [](BinaryPlistWriter& list, int levels, std::size_t last) {
        std::size_t inner = last;
        for (int i = 0; i < levels; ++i) inner = list.array({inner});
        return inner;
    };
    const int limit = kPlistNestingLimit;

    BinaryPlistWriter atLimit;
    EXPECT_TRUE(isSafeToParse(atLimit.bytes(chain(atLimit, limit, atLimit.boolean(true)))));
    BinaryPlistWriter beyond;
    EXPECT_FALSE(isSafeToParse(beyond.bytes(chain(beyond, limit + 1, beyond.boolean(true)))));

    // Each level holds the next twice: 2^60 paths, walked once each level.
    BinaryPlistWriter shared;
    std::size_t inner = shared.string("leaf");
    for (int i = 0; i < 60; ++i) inner = shared.array({inner, inner});
    EXPECT_TRUE(isSafeToParse(shared.bytes(inner)));

    // A level reached first by a short path counts by its longest: the outer array holds a
    // 60-deep chain directly and again under 10 more levels.
    BinaryPlistWriter longestPath;
    const std::size_t deep = chain(longestPath, 60, longestPath.boolean(true));
    const std::size_t detour = chain(longestPath, 10, deep);
    EXPECT_FALSE(isSafeToParse(longestPath.bytes(longestPath.array({deep, detour}))));

    // A list that holds itself is endlessly deep.
    BinaryPlistWriter circular;
    circular.array({1});
    circular.array({0});
    EXPECT_FALSE(isSafeToParse(circular.bytes(0)));
}

TEST(PlistSafety, ABinaryDictionaryKeyHoldingANulIsRefusedWhereverItIs) {
    using namespace std::string_literals;
    // Lists holding the text once or twice, and whether a list holding U+0000 in it is safe.
    struct Case {
        const char* name;
        std::string (*list)(const std::u16string& text);
        bool safeWithANul;
    };
    const Case cases[] = {
        {"a key",
         [](const std::u16string& text) {
             BinaryPlistWriter list;
             return list.bytes(list.dictionary({{list.utf16String(text), list.boolean(true)}}));
         },
         false},
        {"a key of a dictionary in an array",
         [](const std::u16string& text) {
             BinaryPlistWriter list;
             const std::size_t inner = list.dictionary({{list.utf16String(text), list.boolean(true)}});
             return list.bytes(list.array({list.boolean(false), inner}));
         },
         false},
        {"a value read first, then a key",
         [](const std::u16string& text) {
             BinaryPlistWriter list;
             const std::size_t shared = list.utf16String(text);
             const std::size_t inner = list.dictionary({{shared, list.boolean(true)}});
             return list.bytes(list.array({shared, inner}));
         },
         false},
        {"a value",
         [](const std::u16string& text) {
             BinaryPlistWriter list;
             return list.bytes(list.dictionary({{list.string("k"), list.utf16String(text)}}));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSafeToParse(c.list(u"x\0\u00e9"s)), c.safeWithANul);
        EXPECT_TRUE(isSafeToParse(c.list(u"x\u00e9"))) << "the same without the NUL";
    }
    // The library ends a key written in ASCII at its NUL.
    BinaryPlistWriter ascii;
    EXPECT_TRUE(isSafeToParse(ascii.bytes(ascii.dictionary({{ascii.string("x\0y"s), ascii.boolean(true)}}))));
}

TEST(PlistSafety, ABinaryListThatCannotBeFollowedDoesNotFit) {
    BinaryPlistWriter list;
    const std::string good = list.bytes(list.array({list.boolean(true)}));
    ASSERT_TRUE(isSafeToParse(good));
    BinaryPlistWriter dangling;
    dangling.array({7});
    BinaryPlistWriter noRoot;
    noRoot.boolean(true);
    for (const std::string& bytes : {good.substr(0, good.size() - 1), std::string("bplist00"), dangling.bytes(0),
                                     noRoot.bytes(3)})
        EXPECT_FALSE(isSafeToParse(bytes)) << bytes.size();
}

}  // namespace
