// The appearance and behaviour pages: their lists load once, their rows edit the preference
// file, they show the current values whenever they come into view, and their apply action
// tells the overlay that settings have changed.
#include "settings/SettingsFixture.h"

#include "CustomizationPages.h"

#include "device/Phone.h"
#include "preferences/PSSpecifier.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace settings_testing {

using testing_support::kPreferencesFile;
namespace {

constexpr const char* kBundle = "/Library/PreferenceBundles/TarnwickPreferences.bundle/";

class CustomizationPages : public SettingsFixture {
protected:
    void openPage(const std::string& title) {
        bootUnlocked();
        openPanel();
        user().tapRow(title);
    }
    PSListController& topPage() const {
        auto& navigation = dynamic_cast<UINavigationController&>(
            *UIApplication::keyWindow(settingsProcess())->rootViewController());
        return dynamic_cast<PSListController&>(*navigation.topViewController());
    }
    // Counts the settings-changed notices that reach SpringBoard.
    int settingsChangedNotices() {
        device().runUntilIdle();
        return notices_;
    }
    void observeSettingsChanged() {
        device().darwin().addObserver(springBoard(), tarnwick::kSettingsChangedNotification,
                                      [this](const std::string&) { ++notices_; },
                                      platform::SuspensionBehavior::deliverImmediately);
    }
    // A list that would show other rows, were it loaded again.
    void replaceList(const std::string& name) {
        writeFile(std::string(kBundle) + name + ".plist",
                  R"(<plist version="1.0"><dict><key>items</key><array><dict><key>cell</key>)"
                  R"(<string>PSButtonCell</string><key>label</key><string>Replaced</string></dict></array></dict></plist>)");
    }

private:
    int notices_ = 0;
};

TEST_F(CustomizationPages, TheAppearancePageLoadsItsListOnceButMakesAFreshApplyButtonAtEveryCall) {
    openPage("Appearance");
    auto& page = dynamic_cast<tarnwick::CustomizeListController&>(topPage());
    const auto rows = page.specifiers();
    const Ref<UIBarButtonItem> before = page.navigationItem()->rightBarButtonItem();
    replaceList("CustomizeAppearance");

    EXPECT_EQ(page.specifiers(), rows);
    const Ref<UIBarButtonItem> after = page.navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(before && after);
    EXPECT_NE(before, after);
    EXPECT_EQ(after->title(), "Apply Changes");
    EXPECT_EQ(after->style(), UIBarButtonItemStylePlain);
    EXPECT_EQ(after->action(), "applyChanges:");
    EXPECT_EQ(after->target().get(), &page);
}

TEST_F(CustomizationPages, EveryApplyPostsTheSettingsChangedNoticeOnce) {
    openPage("Appearance");
    observeSettingsChanged();
    user().tapRightButton();
    user().tapRightButton();
    EXPECT_EQ(settingsChangedNotices(), 2);

    user().goBack();
    user().tapRow("Behavior");
    EXPECT_FALSE(screen().page.rightButton);
    user().tapRow("Apply Changes");
    EXPECT_EQ(settingsChangedNotices(), 3);
}

TEST_F(CustomizationPages, RowsEditThePreferenceFileWholeInTheFrameworksBinaryFormat) {
    openPage("Appearance");
    user().tapRow("Always Full Screen");
    user().setValue("Opacity", "0.5");
    user().setValue("Recent Apps", "6.4");

    auto preferences = readPlist(kPreferencesFile);
    ASSERT_TRUE(preferences);
    EXPECT_TRUE(preferences->boolValue("alwaysFullscreen"));
    EXPECT_DOUBLE_EQ(preferences->doubleValue("windowOpacity"), 0.5);
    EXPECT_EQ(preferences->integerValue("quickSwitchItemCount"), 6);
    EXPECT_EQ(preferences->stringValue("theme"), "Default.theme") << "the first run's keys stay";
    std::ifstream file(hostPath(kPreferencesFile), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}).substr(0, 8), "bplist00");
    EXPECT_EQ(rowValue("Always Full Screen"), "YES");

    user().setValue("Opacity", "7");
    EXPECT_DOUBLE_EQ(readPlist(kPreferencesFile)->doubleValue("windowOpacity"), 1.0);
    user().setValue("Opacity", "-1e300");
    EXPECT_DOUBLE_EQ(readPlist(kPreferencesFile)->doubleValue("windowOpacity"), 0.2) << "the slider's minimum";
    for (const char* notANumber : {"half", "nan", "-inf", "infinity", "1e999"})
        EXPECT_THROW(user().setValue("Opacity", notANumber), sim::SettingsValueError) << notANumber;
    EXPECT_DOUBLE_EQ(readPlist(kPreferencesFile)->doubleValue("windowOpacity"), 0.2) << "nothing written";
    EXPECT_THROW(user().setValue("Always Full Screen", "1"), sim::SettingsError);
}

TEST_F(CustomizationPages, AStepWhoseValueCannotBeSavedFails) {
    struct Case {
        const char* row;
        std::function<void()> step;
    };
    const std::vector<Case> cases{
        {"Start-up App", [this] { user().choose("Start-up App", "Maps"); }},
        {"Pin App at Start-up", [this] { user().tapRow("Pin App at Start-up"); }},
        {"Apps Listed", [this] { user().choose("Apps Listed", "Favorites"); }},
    };
    openPage("Behavior");
    std::filesystem::remove(hostPath(kPreferencesFile));
    std::filesystem::create_directory(hostPath(kPreferencesFile));
    for (const Case& c : cases) {
        try {
            c.step();
            ADD_FAILURE() << c.row << ": saved into a folder";
        } catch (const sim::SettingsError& error) {
            EXPECT_EQ(error.what(), "the Settings application could not save \"" + std::string(c.row) + "\"");
        }
        EXPECT_EQ(screen().page.title, "Behavior") << c.row;
    }
}

TEST_F(CustomizationPages, TextOnDiskThatIsNotUTF8ShowsAsReplacementCharacters) {
    bootUnlocked();
    const std::string theme = "Caf\xE9.theme";
    std::filesystem::create_directories(hostPath(tarnwick::TWHelper::themesPath() + theme));
    writeFile(kPreferencesFile, "<plist version=\"1.0\"><dict><key>theme</key><string>" + theme +
                                    "</string></dict></plist>");
    openPanel();
    run({"inspect", "screenshot " + (root() / "root.png").string()});
    const auto lines = outputLines();
    const auto rows = nlohmann::json::parse(lines.back())["settings"]["page"]["rows"];
    const auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r["title"] == "Theme"; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ((*row)["value"], "Caf\uFFFD");
    EXPECT_TRUE(std::filesystem::is_regular_file(root() / "root.png"));
}

TEST_F(CustomizationPages, ThePageShowsCurrentValuesWheneverItComesIntoViewFromTheListItLoadedOnce) {
    openPage("Behavior");
    EXPECT_EQ(rowValue("Vibrate"), "YES");
    EXPECT_EQ(rowValue("Apps Listed"), "Recent Apps");
    replaceList("CustomizeBehavior");
    run("prefs set quickSwitchVibrate bool NO");

    user().choose("Apps Listed", "Favorites");

    EXPECT_EQ(screen().page.title, "Behavior");
    EXPECT_EQ(rowValue("Vibrate"), "NO");
    EXPECT_EQ(rowValue("Apps Listed"), "Favorites");
    EXPECT_EQ(readPlist(kPreferencesFile)->stringValue("quickSwitchAppSelection"), "favorites");
}

}  // namespace
}  // namespace settings_testing
