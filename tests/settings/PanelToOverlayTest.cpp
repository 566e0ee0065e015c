// The panel's edits as SpringBoard meets them, driven as a person would: favourites marked in
// the panel fill the quick-switch list, the start-up application chosen there is pinned at the
// next launch, an applied change brings one restart notice at the next home press, and a row
// whose key is absent shows what the overlay does without it.
#include "settings/SettingsFixture.h"

#include <nlohmann/json.hpp>

namespace settings_testing {
namespace {

using nlohmann::json;

class PanelToOverlay : public SettingsFixture {
protected:
    // A phone whose side window starts shown, with the Behavior page open.
    void openBehaviorWithWindowShown() {
        bootUnlocked({"prefs set tweakEnabled bool YES", "prefs set autoPinEnabled bool YES"});
        openPanel();
        user().tapRow("Behavior");
    }
    json window() const { return inspect()["window"]; }
    json springBoardAlerts() const { return inspect()["springboard"]["alerts"]; }
};

TEST_F(PanelToOverlay, FavouritesMarkedInThePanelAreWhatALongPressOnTheGrabberLists) {
    openBehaviorWithWindowShown();
    run({"settings set \"Quick Switch\" YES", "settings choose \"Apps Listed\" Favorites",
         "settings tap \"Favorite Apps\"", "settings set Maps YES", "settings set Notes YES",
         "settings set Safari YES", "settings set Safari NO"});
    EXPECT_EQ(rowValue("Maps"), "YES");
    EXPECT_EQ(rowValue("Safari"), "NO");
    run({"home", "wait 1"});

    run({"press @TWGrabber 0.5", "wait 1"});

    EXPECT_EQ(window()["quickSwitchArray"], json({"com.apple.Maps", "com.apple.mobilenotes"}));
    // The lift lands on the bottom row, which lies over the grabber.
    EXPECT_EQ(window()["currentHostedBundleIdentifier"], "com.apple.mobilenotes");
    EXPECT_EQ(window()["isOpen"], true);
}

TEST_F(PanelToOverlay, TheStartUpAppChosenInThePanelIsPinnedAtTheNextLaunch) {
    openBehaviorWithWindowShown();
    run("settings choose \"Start-up App\" Maps");
    EXPECT_EQ(rowValue("Start-up App"), "Maps");
    EXPECT_EQ(window()["currentHostedBundleIdentifier"], nullptr);

    run({"respring", "unlock", "wait 1"});

    EXPECT_TRUE(logged("[Tarnwick10: Tarnwick:124] WARN: Startup app: com.apple.Maps"));
    EXPECT_EQ(window()["currentHostedBundleIdentifier"], "com.apple.Maps");
    EXPECT_EQ(window()["isOpen"], false);
}

TEST_F(PanelToOverlay, ApplyingChangesBringsOneRestartNoticeAtTheNextHomePress) {
    bootUnlocked();
    openPanel();
    user().tapRow("Appearance");
    user().setValue("Opacity", "0.5");
    user().tapRightButton();
    user().tapRightButton();
    EXPECT_EQ(springBoardAlerts(), json::array());

    run("home");
    EXPECT_EQ(springBoardAlerts(), json::array({{{"header", "Tarnwick"},
                                                 {"message", "Please respring your device for changes to take full effect"},
                                                 {"button", "Dismiss"}}}));
    run({"alert dismiss", "launch com.apple.Preferences", "home"});
    EXPECT_EQ(springBoardAlerts(), json::array());
}

// What both pages' footers say holds: the overlay uses a change at its next use, applied or
// not, and only Apply Changes makes the restart notice due.
TEST_F(PanelToOverlay, AChangeIsUsedAtItsNextUseUnappliedAsTheFootersSay) {
    openBehaviorWithWindowShown();
    const std::string footer =
        "Each change is used the next time Tarnwick needs that setting. Apply Changes only brings up a "
        "reminder to respring after a later press of the home button.";
    for (const char* page : {"Behavior", "Appearance"}) {
        SCOPED_TRACE(page);
        if (screen().page.title != page) {
            user().goBack();
            user().tapRow(page);
        }
        long shown = 0;
        for (const sim::SettingsRow& row : screen().page.rows) shown += row.footer == footer;
        EXPECT_EQ(shown, 1);
    }
    user().setValue("Opacity", "0.5");
    run("home");
    EXPECT_EQ(springBoardAlerts(), json::array()) << "nothing was applied";
    // The window steps aside for the switcher and comes back with the opacity it reads then.
    run({"switcher show", "wait 1", "switcher open home", "wait 1"});
    EXPECT_EQ(window()["alpha"], 0.5);
    EXPECT_EQ(springBoardAlerts(), json::array());
}

TEST_F(PanelToOverlay, RowsWhoseKeysAreAbsentShowWhatTheOverlayDoesWithoutThem) {
    bootUnlocked();
    // A preference file that holds no key the pages edit.
    run({"prefs remove-file", "prefs set hasBeenLaunchedBefore bool YES"});
    struct Page {
        const char* link;
        std::vector<std::pair<std::string, std::optional<std::string>>> rows;
    };
    const std::vector<Page> pages{
        {nullptr, {{"Enabled", "NO"}, {"Theme", "Default"}}},
        {"Appearance", {{"Opacity", "1"}, {"Always Full Screen", "NO"}, {"Recent Apps", "6"}, {"Adaptive Color", "NO"}}},
        {"Behavior",
         {{"Pin App at Start-up", "NO"},
          {"Start-up App", std::nullopt},
          {"Show on Lock Screen", "NO"},
          {"Hide During Videos", "NO"},
          {"Hide in Screenshots", "NO"},
          {"Quick Switch", "NO"},
          {"Vibrate", "NO"},
          {"Apps Listed", "Recent Apps"}}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.link ? page.link : "root");
        openPanel();
        if (page.link) user().tapRow(page.link);
        for (const auto& [title, value] : page.rows) EXPECT_EQ(rowValue(title), value) << title;
    }
}

}  // namespace
}  // namespace settings_testing
