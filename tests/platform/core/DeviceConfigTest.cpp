// The description a device root keeps of its phone, and why one cannot be used.
#include "support/TemporaryDirectory.h"

#include "core/DeviceConfig.h"
#include "core/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::DeviceConfig;

class StoredDescription : public ::testing::Test {
protected:
    fs::path file() const { return root_.path() / ".simulator/device.plist"; }
    void storeWithScreen(double width, double height) const {
        DeviceConfig config;
        config.screenSize = {width, height};
        ASSERT_TRUE(platform::saveDeviceConfig(root_.path(), config));
    }
    void store(const std::string& contents) const {
        fs::create_directories(file().parent_path());
        ASSERT_TRUE(platform::writeFileInPlace(file(), contents));
    }

    testing_support::TemporaryDirectory root_;
};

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
