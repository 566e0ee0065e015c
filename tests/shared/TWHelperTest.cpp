// TWHelper's paths as SpringBoard's copy of the library computes them.
#include "support/DeviceFixture.h"

#include "TWHelper.h"

namespace {

using tarnwick::TWHelper;

using Helper = testing_support::DeviceFixture;

// Both paths are fixed strings. The themes folder ends with a slash, and the theme paths in the
// tests below are built on it.
TEST_F(Helper, SettingsLiveInTheMobileUsersPreferences) {
    run("boot");
    EXPECT_EQ(TWHelper::settingsPath(springBoard()),
              "/var/mobile/Library/Preferences/com.veskaro.tarnwick-preferences.plist");
    EXPECT_EQ(TWHelper::themesPath(), "/Library/Tarnwick/themes/");
}

// All cases run in order on the same booted device, each changing the stored preference before the
// path is read again. The failure message names the scenario line that set it. The empty string,
// ".", "..", a value holding a slash and a non-string value all fall back to the default theme.
TEST_F(Helper, CurrentThemePathNamesOneFolderOfTheThemesFolder) {
    run("boot");
    struct Case {
        const char* preference;
        const char* path;
    };
    // Anything that is not a single folder name reads as the default theme, so that a
    // preference cannot lead the grabber out of the themes folder.
    for (const Case& c : {Case{"prefs delete theme", "/Library/Tarnwick/themes/Default.theme/"},
                          Case{"prefs set theme string Dark.theme", "/Library/Tarnwick/themes/Dark.theme/"},
                          Case{"prefs set theme string \"\"", "/Library/Tarnwick/themes/Default.theme/"},
                          Case{"prefs set theme string ../x", "/Library/Tarnwick/themes/Default.theme/"},
                          Case{"prefs set theme string a/b", "/Library/Tarnwick/themes/Default.theme/"},
                          Case{"prefs set theme string .", "/Library/Tarnwick/themes/Default.theme/"},
                          Case{"prefs set theme string ..", "/Library/Tarnwick/themes/Default.theme/"},
                          Case{"prefs set theme int 5", "/Library/Tarnwick/themes/Default.theme/"}}) {
        run(c.preference);
        EXPECT_EQ(TWHelper::currentThemePath(springBoard()), c.path) << c.preference;
    }
    // Removing the whole preference file, not just the theme key, also yields the default theme.
    run("prefs remove-file");
    EXPECT_EQ(TWHelper::currentThemePath(springBoard()), "/Library/Tarnwick/themes/Default.theme/");
}

TEST_F(Helper, CurrentThemeConfigReadsTheCurrentThemesFile) {
    run("boot");
    auto config = TWHelper::currentThemeConfig(springBoard());
    // The message notes that the config is still found even though the joined path holds a doubled
    // slash.
    ASSERT_TRUE(config) << "the default theme's config.plist, reached through two slashes";
    EXPECT_TRUE(config->dictionaryValue("frame"));
    // A theme folder that does not exist yields an empty result instead of a config.
    run("prefs set theme string Missing.theme");
    EXPECT_FALSE(TWHelper::currentThemeConfig(springBoard()));
}

}  // namespace
