#include "support/Files.h"
#include "support/OddPropertyLists.h"
#include "support/PlistWithNul.h"

#include "TemporaryDirectory.h"

#include "core/FileSystem.h"
#include "core/PlistSafety.h"
#include "core/PropertyList.h"
#include "preferences/PreferenceFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::PlistDictionary;
using platform::PlistFormat;

const char* kXmlHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

std::string xmlPlist(const std::string& body) {
    return std::string(kXmlHeader) + "<plist version=\"1.0\">" + body + "</plist>\n";
}

PlistDictionary sample() {
    PlistDictionary frame;
    frame.setReal("x", 10.5);
    frame.setInteger("height", 30);
    PlistDictionary dictionary;
    dictionary.setBool("enabled", true);
    dictionary.setString("theme", "Dark.theme");
    dictionary.setDictionary("frame", frame);
    return dictionary;
}

class PropertyListFormats : public ::testing::TestWithParam<PlistFormat> {};

TEST_P(PropertyListFormats, ReadsBackWhatWasWritten) {
    auto read = PlistDictionary::parse(sample().serialize(GetParam()));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->boolValue("enabled"));
    EXPECT_EQ(read->stringValue("theme"), "Dark.theme");
    auto frame = read->dictionaryValue("frame");
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame->floatValue("x"), 10.5f);
    EXPECT_EQ(frame->integerValue("height"), 30);
}

INSTANTIATE_TEST_SUITE_P(XmlAndBinary, PropertyListFormats,
                         ::testing::Values(PlistFormat::xml, PlistFormat::binary),
                         [](const auto& info) { return info.param == PlistFormat::xml ? "xml" : "binary"; });

TEST(PropertyList, AnythingButADictionaryReadsAsNone) {
    sim::TemporaryDirectory folder;
    const auto file = folder.path() / "file.plist";
    EXPECT_FALSE(PlistDictionary::readFromFile(file)) << "missing file";
    for (const std::string& contents :
         {std::string(), std::string("not a property list"), xmlPlist("<array><string>a</string></array>"),
          xmlPlist("<string>text</string>")}) {
        ASSERT_TRUE(platform::writeFileInPlace(file, contents));
        EXPECT_FALSE(PlistDictionary::readFromFile(file)) << contents;
    }
}

TEST(PropertyList, AFileThatCannotBeReadReadsAsNoneAndSaysWhy) {
    sim::TemporaryDirectory folder;
    const auto file = folder.path() / "file.plist";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string why;
    };
    for (const Case& c : {
             Case{"missing", [] {}, "does not exist"},
             Case{"a folder", [&file] { std::filesystem::create_directory(file); }, "is a folder, not a file"},
             Case{"a FIFO", [&file] { ASSERT_TRUE(testing_support::makeFifo(file)); }, "is not a regular file"},
             Case{"not a list", [&file] { platform::writeFileInPlace(file, "not a property list"); },
                  "does not hold a property-list dictionary"},
         }) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file);
        c.make();
        std::string why;
        EXPECT_FALSE(PlistDictionary::readFromFile(file, &why));
        EXPECT_EQ(why, c.why);
    }
}

TEST(PropertyList, AListNestedDeeperThanTheLimitIsUnreadableInEitherFormat) {
    struct Case {
        const char* format;
        std::string (*make)(int levels);
    };
    for (const Case& c : {Case{"xml", [](int levels) { return testing_support::deepXmlPlist(levels); }},
                          Case{"xml with a NUL after each tag's name",
                               [](int levels) { return testing_support::deepXmlPlist(levels, true); }},
                          Case{"binary", testing_support::deepBinaryPlist}}) {
        SCOPED_TRACE(c.format);
        auto deepest = PlistDictionary::parse(c.make(platform::kPlistNestingLimit));
        ASSERT_TRUE(deepest);
        std::optional<platform::PlistDictionaryView> level = *deepest;
        for (int i = 1; i < platform::kPlistNestingLimit; ++i) level = level->dictionaryValue("k");
        ASSERT_TRUE(level);
        EXPECT_TRUE(level->boolValue("bottom"));
        // Far deeper lists overflowed the library's stack; the binary one took it minutes first.
        for (const int levels : {platform::kPlistNestingLimit + 1, 100000, 200000})
            EXPECT_FALSE(PlistDictionary::parse(c.make(levels))) << levels;
    }
}

TEST(PropertyList, AStringHoldingANulReadsAsAValueOfTheWrongKind) {
    using namespace std::string_literals;
    auto dictionary = PlistDictionary::parse(xmlPlist(
        "<dict>"
        "<key>theme</key><string>Default.theme\0x</string>"
        "<key>width</key><string>50\0</string>"
        "<key>enabled</key><string>YES\0</string>"
        "<key>names</key><array><string>a\0b</string><string>c</string></array>"
        "</dict>"s));
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->stringValue("theme"), std::nullopt);
    EXPECT_EQ(dictionary->floatValue("width"), 0);
    EXPECT_FALSE(dictionary->boolValue("enabled"));
    EXPECT_EQ(platform::preferenceValueOf(plist_dict_get_item(dictionary->node(), "theme")), std::nullopt);
    plist_t names = plist_dict_get_item(dictionary->node(), "names");
    EXPECT_EQ(platform::stringOf(plist_array_get_item(names, 0)), std::nullopt);
    EXPECT_EQ(platform::stringOf(plist_array_get_item(names, 1)), "c");
    // Written back, the value keeps its bytes.
    auto again = PlistDictionary::parse(dictionary->serialize(PlistFormat::xml));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->stringValue("theme"), std::nullopt);
}

TEST(PropertyList, ValuesReadTheWayFoundationReadsThem) {
    auto dictionary = PlistDictionary::parse(xmlPlist(
        "<dict>"
        "<key>yes</key><true/>"
        "<key>no</key><false/>"
        "<key>two</key><integer>2</integer>"
        "<key>zero</key><real>0</real>"
        "<key>half</key><real>0.5</real>"
        "<key>yesText</key><string>YES</string>"
        "<key>noText</key><string>NO</string>"
        "<key>numberText</key><string> 12.75px</string>"
        "<key>zeroText</key><string>000</string>"
        "<key>nested</key><dict><key>inner</key><dict><key>x</key><integer>-4</integer></dict></dict>"
        "</dict>"));
    ASSERT_TRUE(dictionary);
    struct BoolCase { const char* key; bool expected; };
    for (const BoolCase& c : {BoolCase{"yes", true}, {"no", false}, {"two", true}, {"zero", false},
                              {"half", true}, {"yesText", true}, {"noText", false},
                              {"numberText", true}, {"zeroText", false}, {"absent", false},
                              {"nested", false}})
        EXPECT_EQ(dictionary->boolValue(c.key), c.expected) << c.key;

    EXPECT_FLOAT_EQ(dictionary->floatValue("numberText"), 12.75f);
    EXPECT_FLOAT_EQ(dictionary->floatValue("yes"), 1.0f);
    EXPECT_FLOAT_EQ(dictionary->floatValue("absent"), 0.0f);
    EXPECT_EQ(dictionary->integerValue("half"), 0);
    EXPECT_FALSE(dictionary->stringValue("two")) << "a number is not a string";
    EXPECT_FALSE(dictionary->dictionaryValue("two"));
    auto inner = dictionary->dictionaryValue("nested")->dictionaryValue("inner");
    ASSERT_TRUE(inner);
    EXPECT_FLOAT_EQ(inner->floatValue("x"), -4.0f);
    EXPECT_FALSE(inner->dictionaryValue("missing"));
}

TEST(PropertyList, AUtf16StringHoldingANulInABinaryListReadsAsAValueOfTheWrongKind) {
    using namespace std::string_literals;
    using testing_support::kNul;
    // The library's plain accessor stopped the process on such a string.
    const auto binary = PlistDictionary::parse(testing_support::binaryPlistWithNuls(
        {{"key", "7c41"s + kNul + "e0d2"}, {"number", "12"s + kNul + "5"}, {"yes", "Y"s + kNul}}));
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->stringValue("key"), std::nullopt);
    EXPECT_EQ(binary->integerValue("number"), 0);
    EXPECT_FALSE(binary->boolValue("yes"));
}

TEST(PropertyList, ABinaryListWithAKeyHoldingANulIsUnreadable) {
    using namespace std::string_literals;
    // The library stopped the process when such a key was listed or merged.
    testing_support::BinaryPlistWriter utf16;
    EXPECT_FALSE(PlistDictionary::parse(
        utf16.bytes(utf16.dictionary({{utf16.utf16String(u"x\0\u00e9"s), utf16.boolean(true)}}))));
    // In ASCII the key ends at the NUL, as the library reads it.
    testing_support::BinaryPlistWriter ascii;
    const auto read =
        PlistDictionary::parse(ascii.bytes(ascii.dictionary({{ascii.string("x\0y"s), ascii.boolean(true)}})));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->keys(), std::vector<std::string>{"x"});
    EXPECT_TRUE(read->boolValue("x"));
}

TEST(PropertyList, NumbersATypeCannotHoldReadAsAbsentOrSaturate) {
    auto dictionary = PlistDictionary::parse(xmlPlist(
        "<dict>"
        "<key>huge</key><real>1e300</real>"
        "<key>hugeNegative</key><real>-1e300</real>"
        "<key>nan</key><real>nan</real>"
        "<key>infinity</key><real>inf</real>"
        "<key>hugeText</key><string>1e999</string>"
        "<key>floatMax</key><real>3.4028234663852886e38</real>"
        "<key>largest</key><integer>9223372036854775807</integer>"
        "</dict>"));
    ASSERT_TRUE(dictionary);
    struct Case {
        const char* key;
        float asFloat;
        double asDouble;
        long long asInteger;
    };
    constexpr long long kMost = std::numeric_limits<long long>::max();
    constexpr long long kLeast = std::numeric_limits<long long>::min();
    for (const Case& c : {Case{"huge", 0, 1e300, kMost}, Case{"hugeNegative", 0, -1e300, kLeast},
                          Case{"nan", 0, 0, 0}, Case{"infinity", 0, 0, kMost}, Case{"hugeText", 0, 0, kMost},
                          Case{"floatMax", std::numeric_limits<float>::max(), 3.4028234663852886e38, kMost},
                          Case{"largest", 9223372036854775807.0f, 9223372036854775807.0, kMost}}) {
        EXPECT_EQ(dictionary->floatValue(c.key), c.asFloat) << c.key;
        EXPECT_EQ(dictionary->doubleValue(c.key), c.asDouble) << c.key;
        EXPECT_EQ(dictionary->integerValue(c.key), c.asInteger) << c.key;
    }
}

TEST(PropertyList, AtomicWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    sim::TemporaryDirectory folder;
    const auto file = folder.path() / "settings.plist";
    ASSERT_TRUE(PlistDictionary().writeToFile(file, false));
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    const auto before = testing_support::inodeOf(file);
    ASSERT_TRUE(sample().writeToFile(file, true, PlistFormat::binary));
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_NE(testing_support::inodeOf(file), before) << "written in place";
    EXPECT_EQ(testing_support::fileNamesIn(folder.path()), std::vector<std::string>{"settings.plist"});
    auto read = PlistDictionary::readFromFile(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->stringValue("theme"), "Dark.theme");
}

TEST(PropertyList, AWriteThatCannotHappenFailsAndLeavesNothingBehind) {
    sim::TemporaryDirectory folder;
    const auto inTheWay = folder.path() / "settings.plist";
    std::filesystem::create_directory(inTheWay);
    for (const bool atomically : {true, false}) {
        EXPECT_FALSE(sample().writeToFile(inTheWay, atomically)) << "atomically: " << atomically;
        EXPECT_FALSE(sample().writeToFile(folder.path() / "missing" / "settings.plist", atomically));
    }
    EXPECT_TRUE(std::filesystem::is_directory(inTheWay));
    EXPECT_EQ(testing_support::fileNamesIn(folder.path()), std::vector<std::string>{"settings.plist"});
}

}  // namespace
