// The description a device root keeps of its phone, and why one cannot be used.
#include "support/Files.h"
#include "support/OddPropertyLists.h"

#include "TemporaryDirectory.h"

#include "core/DeviceConfig.h"
#include "core/FileSystem.h"
#include "core/PropertyList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::DeviceConfig;
using platform::PlistDictionary;

// Each test gets its own fixture, so root_ is a fresh temporary directory acting as the device
// root, and the helpers below write the description file into it in different ways.
class StoredDescription : public ::testing::Test {
protected:
    // Where the helpers put the description under the root. The loader is expected to read this
    // same file.
    fs::path file() const { return root_.path() / platform::kDeviceConfigPath; }
    // Saves an otherwise default description with only the screen size set. The cases pass sizes
    // such as 10001 and still assert that saving succeeds, so sizes are checked only when the
    // description is loaded.
    void storeWithScreen(double width, double height) const {
        DeviceConfig config;
        config.screenSize = {width, height};
        ASSERT_TRUE(platform::saveDeviceConfig(root_.path(), config));
    }
    // Writes raw bytes past the saver, so contents the saver would never produce can be stored.
    // The parent folders are created first because the root starts empty.
    void store(const std::string& contents) const {
        fs::create_directories(file().parent_path());
        ASSERT_TRUE(platform::writeFileInPlace(file(), contents));
    }
    // The description of a phone with one application, changed.
    void storeChanged(
        const std::function<void(PlistDictionary& description, PlistDictionary& app)>& change) const {
        DeviceConfig config;
        // One application with no badge, so the apps entry holds exactly one application for
        // change() to edit.
        config.apps = {{"com.example.a", "A", std::nullopt}};
        ASSERT_TRUE(platform::saveDeviceConfig(root_.path(), config));
        // Reads the saved file back so that change() edits the keys exactly as the saver wrote
        // them; value() assumes the read succeeds.
        auto description = PlistDictionary::readFromFile(file()).value();
        // The application is rebuilt from only its identifier and name. change() therefore sees a
        // dictionary without a badge, and its edits end up in the file.
        PlistDictionary app, apps;
        app.setString("bundleIdentifier", "com.example.a");
        app.setString("name", "A");
        change(description, app);
        // The entry under "0000" is the one the loader reports as entry 1; see the "0001" case,
        // reported as entry 2.
        apps.setDictionary("0000", app);
        // Apps are put back only if change() left a dictionary there, so the case that removes
        // "apps" keeps it removed.
        if (description.dictionaryValue("apps")) description.setDictionary("apps", apps);
        ASSERT_TRUE(description.writeToFile(file(), false));
    }

    // Deleted with the fixture; each case loop clears it by hand between cases.
    sim::TemporaryDirectory root_;
};

TEST_F(StoredDescription, ThatCannotBeUsedSaysWhy) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::function<void()> store;
        std::string why;
    };
    // With a NaN width, the expected reason is that the value is not a number, not the range
    // message that 10001 or 0.5 get.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Turns an edit into a store action for a case. The edit is captured by value so the returned
    // lambda can outlive this call.
    auto changed = [this](std::function<void(PlistDictionary&, PlistDictionary&)> change) {
        return [this, change] { storeChanged(change); };
    };
    const Case cases[] = {
        {"missing", [] {}, "does not exist"},
        {"a folder", [this] { fs::create_directories(file()); }, "is a folder, not a file"},
        {"a FIFO", [this] { ASSERT_TRUE(testing_support::makeFifo(file())); }, "is not a regular file"},
        {"garbage", [this] { store("garbage"); }, "does not hold a property-list dictionary"},
        {"nested too deep", [this] { store(testing_support::deepBinaryPlist(100000)); },
         "does not hold a property-list dictionary"},
        {"a side too long", [this] { storeWithScreen(10001, 768); },
         "describes a screen of 10001 x 768 points (each side from 1 to 10000)"},
        {"a side below a point", [this] { storeWithScreen(375, 0.5); },
         "describes a screen of 375 x 0.5 points (each side from 1 to 10000)"},
        {"tiny sides", [this] { storeWithScreen(1e-300, 1e-300); },
         "describes a screen of 1e-300 x 1e-300 points (each side from 1 to 10000)"},
        {"a side that is no number", [this, nan] { storeWithScreen(nan, 667); },
         "has a value at \"screenWidth\" that is not a number"},
        // Each value is of the kind the description is written with.
        {"an unknown idiom",
         changed([](PlistDictionary& d, PlistDictionary&) { d.setString("idiom", "Tablet"); }),
         "has a value at \"idiom\" that is neither \"phone\" nor \"tablet\""},
        {"no idiom", changed([](PlistDictionary& d, PlistDictionary&) { d.remove("idiom"); }),
         "has no value at \"idiom\""},
        {"a version as text",
         changed([](PlistDictionary& d, PlistDictionary&) { d.setString("coreFoundationVersion", "1348"); }),
         "has a value at \"coreFoundationVersion\" that is not a number"},
        {"a side as text",
         changed([](PlistDictionary& d, PlistDictionary&) { d.setString("screenHeight", "667"); }),
         "has a value at \"screenHeight\" that is not a number"},
        {"a system version as a number",
         changed([](PlistDictionary& d, PlistDictionary&) { d.setInteger("systemVersion", 10); }),
         "has a value at \"systemVersion\" that is not a string"},
        {"a name holding a NUL",
         [this] {
             // A name is saved normally and the NUL is spliced into the saved text afterwards.
             DeviceConfig config;
             config.deviceName = "Mine";
             ASSERT_TRUE(platform::saveDeviceConfig(root_.path(), config));
             std::string text = platform::readRegularFile(file()).value();
             // The s suffix makes a std::string that keeps the NUL; a plain literal would be cut
             // at it, leaving only "Mine". find assumes "Mine" appears in the text.
             text.replace(text.find("Mine"), 4, "Mine\0Yours"s);
             store(text);
         },
         "has a value at \"deviceName\" that is not a string"},
        {"a vendor identifier as a number",
         changed([](PlistDictionary& d, PlistDictionary&) { d.setInteger("vendorIdentifier", 7); }),
         "has a value at \"vendorIdentifier\" that is not a string"},
        {"a taptic engine as text",
         changed([](PlistDictionary& d, PlistDictionary&) { d.setString("hasTapticEngine", "YES"); }),
         "has a value at \"hasTapticEngine\" that is not a boolean"},
        {"no applications", changed([](PlistDictionary& d, PlistDictionary&) { d.remove("apps"); }),
         "has no value at \"apps\""},
        {"an application that is text",
         [this] {
             // First writes a valid one-application description, then replaces its apps with two
             // entries, the second of which is plain text.
             storeChanged([](PlistDictionary&, PlistDictionary&) {});
             auto description = PlistDictionary::readFromFile(file()).value();
             PlistDictionary apps, app;
             app.setString("bundleIdentifier", "com.example.a");
             app.setString("name", "A");
             apps.setDictionary("0000", app);
             apps.setString("0001", "com.example.b");
             description.setDictionary("apps", apps);
             ASSERT_TRUE(description.writeToFile(file(), false));
         },
         "has a value at \"apps\" / entry 2 that is not a dictionary"},
        {"a bundle identifier as a number",
         changed([](PlistDictionary&, PlistDictionary& app) { app.setInteger("bundleIdentifier", 7); }),
         "has a value at \"apps\" / entry 1 / \"bundleIdentifier\" that is not a string"},
        {"an empty bundle identifier",
         changed([](PlistDictionary&, PlistDictionary& app) { app.setString("bundleIdentifier", ""); }),
         "has a value at \"apps\" / entry 1 / \"bundleIdentifier\" that is empty"},
        {"an application without a name",
         changed([](PlistDictionary&, PlistDictionary& app) { app.remove("name"); }),
         "has no value at \"apps\" / entry 1 / \"name\""},
        {"a badge number as text",
         changed([](PlistDictionary&, PlistDictionary& app) { app.setString("badgeNumber", "twelve"); }),
         "has a value at \"apps\" / entry 1 / \"badgeNumber\" that is not an integer"},
        {"a badge number with a fraction",
         changed([](PlistDictionary&, PlistDictionary& app) { app.setReal("badgeNumber", 12.5); }),
         "has a value at \"apps\" / entry 1 / \"badgeNumber\" that is not an integer"},
        {"two badges", changed([](PlistDictionary&, PlistDictionary& app) {
             // Both badge kinds on one application. The expected reason names "badgeNumber" and
             // says it stands beside the string.
             app.setInteger("badgeNumber", 3);
             app.setString("badgeString", "New");
         }),
         "has a value at \"apps\" / entry 1 / \"badgeNumber\" that stands beside a \"badgeString\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the previous case stored, whether a file, a folder or a FIFO, so each
        // case starts from the same root.
        fs::remove_all(root_.path() / ".simulator");
        c.store();
        std::string why;
        // The reason is written into why only for comparison here; a failed load must also set it
        // to exactly the expected text.
        EXPECT_FALSE(platform::loadDeviceConfig(root_.path(), &why));
        EXPECT_EQ(why, c.why);
    }
}

// The values cover what defaults might hide: the tablet idiom, a fractional version, an empty
// device name, an empty application name, a negative numeric badge, a string badge and no badge.
TEST_F(StoredDescription, ReadsBackEveryValueItWasSavedWith) {
    DeviceConfig saved;
    saved.idiom = platform::Idiom::tablet;
    saved.coreFoundationVersion = 1240.1;
    saved.systemVersion = "9.3.3";
    saved.screenSize = {1024, 768};
    saved.deviceName = "";
    saved.hardwareModel = "iPad6,11";
    saved.vendorIdentifier = "6F1C2C1E-8A4B-4F43-9E0E-3C1A3B7A1D2F";
    saved.hasTapticEngine = false;
    saved.apps = {{"com.example.number", "Number", platform::BadgeValue{-3LL}},
                  {"com.example.text", "", platform::BadgeValue{std::string("New")}},
                  {"com.example.none", "None", std::nullopt}};
    ASSERT_TRUE(platform::saveDeviceConfig(root_.path(), saved));
    std::string why;
    const auto read = platform::loadDeviceConfig(root_.path(), &why);
    // On failure the loader's reason is printed with the assertion.
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->idiom, saved.idiom);
    EXPECT_EQ(read->coreFoundationVersion, saved.coreFoundationVersion);
    EXPECT_EQ(read->systemVersion, saved.systemVersion);
    EXPECT_EQ(read->screenSize, saved.screenSize);
    EXPECT_EQ(read->deviceName, saved.deviceName);
    EXPECT_EQ(read->hardwareModel, saved.hardwareModel);
    EXPECT_EQ(read->vendorIdentifier, saved.vendorIdentifier);
    EXPECT_EQ(read->hasTapticEngine, saved.hasTapticEngine);
    // Sizes are asserted first so the loop below never indexes past read->apps.
    ASSERT_EQ(read->apps.size(), saved.apps.size());
    for (std::size_t i = 0; i < saved.apps.size(); ++i) {
        EXPECT_EQ(read->apps[i].bundleIdentifier, saved.apps[i].bundleIdentifier);
        EXPECT_EQ(read->apps[i].name, saved.apps[i].name);
        EXPECT_EQ(read->apps[i].badge, saved.apps[i].badge);
    }
}

// Both ends of the 1 to 10000 range are accepted on each side and read back unchanged.
TEST_F(StoredDescription, KeepsTheSmallestAndLargestScreens) {
    for (const CGSize size : {CGSize{1, 1}, CGSize{10000, 10000}}) {
        storeWithScreen(size.width, size.height);
        // Called without a reason pointer, which must also work.
        const auto stored = platform::loadDeviceConfig(root_.path());
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->screenSize, size);
    }
}

}  // namespace
