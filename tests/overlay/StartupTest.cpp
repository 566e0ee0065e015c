// SpringBoard's launch and unlock as the overlay follows them: the first-run defaults, the
// installation identifier, the one window and the welcome alert at the first unlock.
#include "support/DeviceFixture.h"
#include "support/Files.h"
#include "support/OddPropertyLists.h"

#include "Overlay.h"
#include "TWHelper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::kPreferencesFile;

// The device-side preferences folder. identifierStore() joins it with the store's file name, and
// the write test lists its contents through hostPath().
const std::string kPreferencesFolder = "/var/mobile/Library/Preferences";
// Logged when boot finds no preference file and writes the first-run defaults. Every test that
// starts from an existing or unreadable file expects it to be absent.
const std::string kFirstRunLine =
    "[Tarnwick10: Tarnwick:94] INFO: [Tarnwick] Thanks for installing Tarnwick; hasBeenLaunchedBefore: NO!";
// Logged at each unlock that does not find hasBeenLaunchedBefore recorded as true. With an
// unreadable file it comes again at every unlock.
const std::string kHasNotLine =
    "[Tarnwick10: Tarnwick:334] INFO: [Tarnwick] Yay!! The File Exists! Has not launched before";
// Logged at an unlock once hasBeenLaunchedBefore has been recorded.
const std::string kHasLine =
    "[Tarnwick10: Tarnwick:334] INFO: [Tarnwick] Yay!! The File Exists! Has launched before";
// The one alert the first unlock posts. It is compared whole against the alerts array, so any
// change to its header, button or message text must be matched here.
const json kWelcomeAlert = {
    {"header", "Tarnwick"},
    {"button", "Got it!"},
    {"message",
     "Thanks for installing Tarnwick! To get started with the default settings, open an app and "
     "short-hold the lock button. You can set your own gesture, as well as customize the grabber "
     "in Tarnwick's settings."}};

class Startup : public testing_support::DeviceFixture {
protected:
    // Sorted so that the comparisons with literal key lists do not depend on the dictionary's own
    // order. A missing or unreadable file gives an empty list.
    std::vector<std::string> preferenceKeys() const {
        auto preferences = readPlist(kPreferencesFile);
        if (!preferences) return {};
        auto keys = preferences->keys();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    std::string identifierStore() const {
        return kPreferencesFolder + "/" + tarnwick::kIdentifierStoreFileName;
    }
    // SpringBoard's alerts as the inspect() snapshot reports them. An empty array means none is
    // showing.
    json alerts() const { return inspect()["springboard"]["alerts"]; }
    // Counts whole-line matches only, so a line that repeats across unlocks is counted once for
    // each unlock.
    long logCount(const std::string& line) const {
        const auto lines = logLines();
        return std::count(lines.begin(), lines.end(), line);
    }
};

// Boot alone writes the four first-run keys, all three booleans true and the theme
// "Default.theme", and builds the window. The welcome alert waits for the unlock, so the list of
// alerts is still empty.
TEST_F(Startup, FirstLaunchWritesExactlyTheFirstRunDefaultsAndMakesTheWindow) {
    run("boot");
    EXPECT_TRUE(logged(kFirstRunLine));
    EXPECT_EQ(preferenceKeys(),
              (std::vector<std::string>{"quickSwitchEnabled", "quickSwitchVibrate", "theme", "tweakEnabled"}));
    auto preferences = readPlist(kPreferencesFile);
    ASSERT_TRUE(preferences);
    for (const char* key : {"tweakEnabled", "quickSwitchEnabled", "quickSwitchVibrate"})
        EXPECT_TRUE(preferences->boolValue(key)) << key;
    EXPECT_EQ(preferences->stringValue("theme"), "Default.theme");
    EXPECT_TRUE(inspect()["window"].is_object());
    EXPECT_EQ(alerts(), json::array());
}

// The first unlock adds hasBeenLaunchedBefore and closeOnFullscreenDismiss, both true, and posts
// the welcome exactly once.
TEST_F(Startup, FirstUnlockWelcomesOnceAndRecordsIt) {
    run({"boot", "unlock"});
    EXPECT_TRUE(logged(kHasNotLine));
    EXPECT_EQ(preferenceKeys(),
              (std::vector<std::string>{"closeOnFullscreenDismiss", "hasBeenLaunchedBefore", "quickSwitchEnabled",
                                        "quickSwitchVibrate", "theme", "tweakEnabled"}));
    auto preferences = readPlist(kPreferencesFile);
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->boolValue("hasBeenLaunchedBefore"));
    EXPECT_TRUE(preferences->boolValue("closeOnFullscreenDismiss"));
    EXPECT_EQ(alerts(), json::array({kWelcomeAlert}));

    // The dismiss clears the welcome first, so the empty list after the second unlock shows that
    // no new alert came. A kHasNotLine count that stays at 1 shows the recorded flag was read
    // back.
    run({"alert dismiss", "lock", "unlock"});
    EXPECT_TRUE(logged(kHasLine));
    EXPECT_EQ(logCount(kHasNotLine), 1);
    EXPECT_EQ(alerts(), json::array());
}

// The inode differs after the unlock's write. The file was therefore swapped in as a new file
// rather than rewritten in its old place.
TEST_F(Startup, EveryWriteReplacesTheFileWholeAndLeavesNothingBehind) {
    run("boot");
    const auto afterLaunch = testing_support::inodeOf(hostPath(kPreferencesFile));
    run("unlock");
    EXPECT_NE(testing_support::inodeOf(hostPath(kPreferencesFile)), afterLaunch) << "written in place";
    // A write that went through a temporary file left nothing but property lists behind.
    for (const std::string& name : testing_support::fileNamesIn(hostPath(kPreferencesFolder)))
        EXPECT_TRUE(name.ends_with(".plist")) << name;
}

// Each content must read as no preferences at all. The cases are plain text, a property list whose
// root is an array and not a dictionary, and the helper's deep XML and binary lists. In every case
// boot writes no defaults and makes no window, each unlock welcomes again, and the file is left
// byte for byte.
TEST_F(Startup, AnUnreadablePreferenceFileIsNeitherReplacedNorWrittenAndWelcomesAtEveryUnlock) {
    for (const std::string& contents :
         {std::string("not a property list"),
          std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array><true/></array></plist>"),
          testing_support::deepXmlPlist(200000), testing_support::deepXmlPlist(200000, true),
          testing_support::deepBinaryPlist(100000)}) {
        SCOPED_TRACE(contents.substr(0, 60));
        // A fresh simulator for each case, so the log count of 2 below covers this case's two
        // unlocks alone.
        restartSimulator();
        writeFile(kPreferencesFile, contents);
        run({"boot", "unlock"});
        EXPECT_FALSE(logged(kFirstRunLine));
        EXPECT_TRUE(inspect()["window"].is_null());
        EXPECT_TRUE(logged(kHasNotLine));
        EXPECT_EQ(alerts(), json::array({kWelcomeAlert}));
        run({"alert dismiss", "lock", "unlock"});
        // One line per unlock: the flag that would stop the second welcome cannot be recorded in a
        // file that is never replaced.
        EXPECT_EQ(logCount(kHasNotLine), 2);
        EXPECT_EQ(alerts(), json::array({kWelcomeAlert}));
        std::ifstream file(hostPath(kPreferencesFile));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), contents);
    }
}

// A FIFO in the file's place must read as unreadable, without being replaced. The last check shows
// it is still a FIFO after boot and unlock.
TEST_F(Startup, APreferenceFileThatIsNotARegularFileReadsAsUnreadable) {
    ASSERT_TRUE(testing_support::makeFifo(hostPath(kPreferencesFile)));
    run({"boot", "unlock"});
    EXPECT_FALSE(logged(kFirstRunLine));
    EXPECT_TRUE(inspect()["window"].is_null());
    EXPECT_TRUE(logged(kHasNotLine));
    EXPECT_EQ(alerts(), json::array({kWelcomeAlert}));
    EXPECT_EQ(std::filesystem::status(hostPath(kPreferencesFile)).type(), std::filesystem::file_type::fifo);
}

TEST_F(Startup, AStoredIdentifierHoldingANulIsNoIdentifierAndIsKept) {
    using namespace std::string_literals;
    // The "s" literal keeps the embedded NUL and the bytes after it. A plain C string would end
    // the text at the NUL.
    const std::string store = "<plist version=\"1.0\"><dict><key>UUID</key><string>0000\0FFFF</string></dict></plist>"s;
    writeFile(identifierStore(), store);
    run("boot");
    // The UUID text with a NUL yields no identifier. The store is read back in binary mode to show
    // it was not rewritten.
    EXPECT_EQ(tarnwick::TWHelper::makeUUID(springBoard()), std::nullopt);
    std::ifstream file(hostPath(identifierStore()), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), store);
}

TEST_F(Startup, TweakDisabledMakesNoWindowButStoresTheIdentifier) {
    // Setting tweakEnabled before boot creates the preference file, so boot logs no first run. It
    // also builds no window, yet it still stores the identifier.
    run({"prefs set tweakEnabled bool NO", "boot"});
    EXPECT_FALSE(logged(kFirstRunLine));
    EXPECT_TRUE(inspect()["window"].is_null());
    auto store = readPlist(identifierStore());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->stringValue("UUID"), simulator_->config().vendorIdentifier);
}

// The first boot stores the device's vendor identifier under "UUID", and makeUUID answers it.
TEST_F(Startup, TheIdentifierStoreHoldsTheVendorIdentifierAndNeverChangesIt) {
    const auto vendorIdentifier = simulator_->config().vendorIdentifier;
    ASSERT_TRUE(vendorIdentifier);
    run("boot");
    EXPECT_EQ(readPlist(identifierStore())->stringValue("UUID"), vendorIdentifier);
    EXPECT_EQ(tarnwick::TWHelper::makeUUID(springBoard()), vendorIdentifier);

    // A later launch on a device that now reports another identifier keeps the stored one.
    restartSimulator();
    simulator_->config().vendorIdentifier = "11111111-2222-3333-4444-555555555555";
    run("boot");
    // A different vendor identifier at a later boot does not replace the stored one.
    EXPECT_EQ(tarnwick::TWHelper::makeUUID(springBoard()), vendorIdentifier);
}

// With no vendor identifier, boot still creates the store, but as an empty dictionary, and
// makeUUID answers nullopt.
TEST_F(Startup, NoVendorIdentifierStoresNothingUntilALaterLaunch) {
    simulator_->config().vendorIdentifier.reset();
    run("boot");
    auto store = readPlist(identifierStore());
    ASSERT_TRUE(store) << "the store exists, empty";
    EXPECT_TRUE(store->keys().empty());
    EXPECT_EQ(tarnwick::TWHelper::makeUUID(springBoard()), std::nullopt);

    restartSimulator();
    simulator_->config().vendorIdentifier = "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE";
    // A later boot that has an identifier fills the empty store.
    run("boot");
    EXPECT_EQ(tarnwick::TWHelper::makeUUID(springBoard()), "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
}

TEST_F(Startup, WithoutTheAlertClassTheFirstUnlockStillRecordsItself) {
    run("boot");
    // SpringBoard without SBUserNotificationAlert: the library's lookup, held for the life of the
    // process, found nothing.
    overlay().hookModule.userNotificationAlertClass = nullptr;
    // The class is cleared only after boot, so only the unlock runs without it. It still records
    // hasBeenLaunchedBefore and posts no alert.
    run("unlock");
    EXPECT_TRUE(readPlist(kPreferencesFile)->boolValue("hasBeenLaunchedBefore"));
    EXPECT_EQ(alerts(), json::array());
}

}  // namespace
