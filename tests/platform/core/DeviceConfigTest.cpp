// The description a device root keeps of its phone, and why one cannot be used.
#include "support/Files.h"
#include "support/OddPropertyLists.h"

#include "TemporaryDirectory.h"

#include "core/DeviceConfig.h"
#include "core/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::DeviceConfig;

class StoredDescription : public ::testing::Test {
protected:
    fs::path file() const { return root_.path() / platform::kDeviceConfigPath; }
    void storeWithScreen(double width, double height) const {
        DeviceConfig config;
        config.screenSize = {width, height};
        ASSERT_TRUE(platform::saveDeviceConfig(root_.path(), config));
    }
    void store(const std::string& contents) const {
        fs::create_directories(file().parent_path());
        ASSERT_TRUE(platform::writeFileInPlace(file(), contents));
    }

    sim::TemporaryDirectory root_;
};

TEST_F(StoredDescription, ThatCannotBeUsedSaysWhy) {
    struct Case {
        const char* name;
        std::function<void()> store;
        std::string why;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {
             Case{"missing", [] {}, "does not exist"},
             Case{"a folder", [this] { fs::create_directories(file()); }, "is a folder, not a file"},
             Case{"a FIFO", [this] { ASSERT_TRUE(testing_support::makeFifo(file())); }, "is not a regular file"},
             Case{"garbage", [this] { store("garbage"); }, "does not hold a property-list dictionary"},
             Case{"nested too deep", [this] { store(testing_support::deepBinaryPlist(100000)); },
                  "does not hold a property-list dictionary"},
             Case{"a side too long", [this] { storeWithScreen(10001, 768); },
                  "describes a screen of 10001 x 768 points (each side from 1 to 10000)"},
             Case{"a side below a point", [this] { storeWithScreen(375, 0.5); },
                  "describes a screen of 375 x 0.5 points (each side from 1 to 10000)"},
             Case{"tiny sides", [this] { storeWithScreen(1e-300, 1e-300); },
                  "describes a screen of 1e-300 x 1e-300 points (each side from 1 to 10000)"},
             // A real that is no number reads as 0, as every number the device reads.
             Case{"no number", [this, nan] { storeWithScreen(nan, 667); },
                  "describes a screen of 0 x 667 points (each side from 1 to 10000)"},
         }) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_.path() / ".simulator");
        c.store();
        std::string why;
        EXPECT_FALSE(platform::loadDeviceConfig(root_.path(), &why));
        EXPECT_EQ(why, c.why);
    }
}

TEST_F(StoredDescription, KeepsTheSmallestAndLargestScreens) {
    for (const CGSize size : {CGSize{1, 1}, CGSize{10000, 10000}}) {
        storeWithScreen(size.width, size.height);
        const auto stored = platform::loadDeviceConfig(root_.path());
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->screenSize, size);
    }
}

TEST_F(StoredDescription, ANameHoldingANulReadsAsNoName) {
    using namespace std::string_literals;
    store("<plist version=\"1.0\"><dict>"
          "<key>screenWidth</key><real>320</real><key>screenHeight</key><real>568</real>"
          "<key>deviceName</key><string>Mine\0Yours</string>"
          "<key>idiom</key><string>tablet</string></dict></plist>"s);
    const auto stored = platform::loadDeviceConfig(root_.path());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->deviceName, DeviceConfig().deviceName);
    EXPECT_EQ(stored->idiom, platform::Idiom::tablet);
    EXPECT_EQ(stored->screenSize, (CGSize{320, 568}));
}

}  // namespace
