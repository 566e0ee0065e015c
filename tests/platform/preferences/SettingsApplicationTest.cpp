// The Settings application: its list of the panels that PreferenceLoader entries add, the
// bundle loader behind an entry, and the navigation bar.
#include "support/DeviceFixture.h"
#include "support/OddPropertyLists.h"

#include "SettingsUser.h"

#include "device/Phone.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The fixture boots without launching Settings, so each test writes its entries before boot or
// launch.
class SettingsApplication : public testing_support::DeviceFixture {
protected:
    void boot() {
        run({"boot", "unlock", "alert dismiss"});
        user = std::make_unique<sim::SettingsUser>(device(), simulator_->touchscreen("settings"));
    }
    // Each entry is a plist under PreferenceLoader's Preferences folder with one entry dictionary
    // giving a label, a bundle name and a PSLinkCell cell.
    void addEntry(const std::string& file, const std::string& label, const std::string& bundle) {
        writeFile("/Library/PreferenceLoader/Preferences/" + file,
                  "<plist version=\"1.0\"><dict><key>entry</key><dict><key>label</key><string>" + label +
                      "</string><key>bundle</key><string>" + bundle + "</string><key>cell</key>"
                      "<string>PSLinkCell</string></dict></dict></plist>");
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> result;
        // This dereferences the screen, so call it only while Settings is shown.
        const sim::SettingsScreen shown = *user->screen();
        for (const auto& row : shown.page.rows) result.push_back(row.title);
        return result;
    }

    std::unique_ptr<sim::SettingsUser> user;
};

TEST_F(SettingsApplication, ListsOneRowPerEntryByLabel) {
    // The file name Zebra.plist is given on purpose; the row is expected under its label,
    // Aardvark, and the text file beside it gives no row.
    addEntry("Zebra.plist", "Aardvark", "Missing");
    writeFile("/Library/PreferenceLoader/Preferences/notes.txt", "not an entry");
    boot();
    run("launch com.apple.Preferences");
    EXPECT_EQ(user->screen()->page.title, "Settings");
    // The empty first title is the group row. Tarnwick is listed though this test adds no entry
    // for it.
    EXPECT_EQ(titles(), (std::vector<std::string>{"", "Aardvark", "Tarnwick"}));
    EXPECT_FALSE(user->screen()->page.backTitle);
}

TEST_F(SettingsApplication, AnEntryWhoseBundleCannotLoadLeavesTheListInPlace) {
    addEntry("Broken.plist", "Broken", "Missing");
    boot();
    run("launch com.apple.Preferences");
    user->tapRow("Broken");
    EXPECT_EQ(user->screen()->page.title, "Settings");
    // The log names the bundle path made from the entry's bundle name, Missing.
    EXPECT_TRUE(logged("Preferences: cannot load /Library/PreferenceBundles/Missing.bundle: no Info.plist naming its executable"));
}

// openPanel works straight from boot, with no launch step.
TEST_F(SettingsApplication, OpeningAPanelLoadsItsModuleOnceAndTheBarLeadsBack) {
    boot();
    user->openPanel("Tarnwick");
    platform::Process& settings = *device().applicationProcess("com.apple.Preferences");
    const platform::LoadedLibrary* panel = settings.library("TarnwickPreferences");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(user->screen()->page.backTitle, "Settings");

    user->goBack();
    // A second goBack at the root page throws, and so does a right-button tap where no such button
    // exists.
    EXPECT_THROW(user->goBack(), sim::SettingsError);
    EXPECT_THROW(user->tapRightButton(), sim::SettingsError);
    user->openPanel("Tarnwick");
    // Reopening the panel is expected to return the same loaded library, which shows the module
    // loads only once.
    EXPECT_EQ(settings.library("TarnwickPreferences"), panel);
}

TEST_F(SettingsApplication, AListWithAKeyHoldingANulIsUnreadable) {
    using namespace std::string_literals;
    // Entries and page items were copied key by key, which stopped the phone at such a key.
    auto withANulKey = [](testing_support::BinaryPlistWriter& list,
                          const std::vector<std::pair<std::string, std::string>>& strings) {
        // The NUL-bearing key comes first in every dictionary, ahead of the real keys.
        std::vector<std::pair<std::size_t, std::size_t>> items{
            {list.utf16String(u"x\0y"s), list.boolean(true)}};
        for (const auto& [key, value] : strings) items.emplace_back(list.string(key), list.string(value));
        return list.dictionary(items);
    };
    testing_support::BinaryPlistWriter entry;
    const std::size_t entryKey = entry.string("entry");
    writeFile(
        "/Library/PreferenceLoader/Preferences/Broken.plist",
        entry.bytes(entry.dictionary(
            {{entryKey,
              withANulKey(entry, {{"label", "Broken"}, {"bundle", "Missing"}, {"cell", "PSLinkCell"}})}})));
    testing_support::BinaryPlistWriter page;
    const std::size_t items = page.string("items");
    // Tarnwick's own Root.plist is replaced, so opening its panel shows the effect on page items.
    writeFile(
        "/Library/PreferenceBundles/TarnwickPreferences.bundle/Root.plist",
        page.bytes(page.dictionary(
            {{items, page.array({withANulKey(page, {{"cell", "PSSwitchCell"}, {"label", "Enabled"}})})}})));
    boot();
    run("launch com.apple.Preferences");
    EXPECT_EQ(titles(), (std::vector<std::string>{"", "Tarnwick"}));
    user->openPanel("Tarnwick");
    // The single switch item is dropped, and the page shows no rows at all.
    EXPECT_EQ(titles(), std::vector<std::string>{});
}

TEST_F(SettingsApplication, StepsThatCannotBeTakenSayWhy) {
    boot();
    // Before Preferences launches there is no Settings screen, so tapping a row throws.
    EXPECT_FALSE(user->screen());
    EXPECT_THROW(user->tapRow("Tarnwick"), sim::SettingsError);
    run("lock");
    try {
        user->openPanel("Tarnwick");
        FAIL() << "the lock screen covers the list";
    } catch (const sim::SettingsError& error) {
        // The error text names the row and says why it cannot be reached.
        EXPECT_STREQ(error.what(), "the row \"Tarnwick\" is covered");
    }
    // Alert taps and typing also throw when no alert or text field is showing.
    EXPECT_THROW(user->tapAlertAction("Ok"), sim::SettingsError);
    EXPECT_THROW(user->typeText("text"), sim::SettingsError);
}

}  // namespace
