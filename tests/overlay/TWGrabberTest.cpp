// The grabber built from a theme folder, its badge, icon and picture.
#include "support/DeviceFixture.h"
#include "support/Files.h"
#include "support/JsonNumbers.h"
#include "support/OddPropertyLists.h"

#include "PhoneState.h"
#include "TWGrabber.h"
#include "TWHelper.h"
#include "TWWindow.h"

#include "uikit/UIImage.h"

#include <filesystem>
#include <optional>

namespace {

using namespace std::string_literals;
using nlohmann::json;
using platform::PlistDictionary;
using testing_support::numbersNear;

// Ends in a slash, and theme paths add another one after the name. The code then appends
// "/assets/", which is why the expected picture paths hold a double slash
// ("Other.theme//assets/").
const std::string kThemes = "/Library/Tarnwick/themes/";
// h for the default 375 × 667 screen: 667 · (325 / 375 as a float).
constexpr double kStrip = 578.0666719675064;

// A frame as the theme reads it: a dictionary of four real numbers.
PlistDictionary rect(double x, double y, double width, double height) {
    PlistDictionary r;
    r.setReal("x", x);
    r.setReal("y", y);
    r.setReal("width", width);
    r.setReal("height", height);
    return r;
}

// The theme configuration of the examples: frame (0, 200, 50, 100), icon (10, 35, 30, 30) and,
// nested in the icon's dictionary or (wrongly) beside it, the badge (18, −4, 16, 16) at 10 points
// or another size.
PlistDictionary exampleConfig(bool badgeNested, double fontSize = 10) {
    // The font size sits beside the badge's rectangle, in the same dictionary.
    PlistDictionary badge = rect(18, -4, 16, 16);
    badge.setReal("fontSize", fontSize);
    PlistDictionary icon = rect(10, 35, 30, 30);
    PlistDictionary config;
    config.setDictionary("frame", rect(0, 200, 50, 100));
    // Only the nested placement is read. TakesItsFramesFromTheTheme expects a zero badge frame,
    // radius and font size when the badge sits beside the icon.
    if (badgeNested) icon.setDictionary("badgeFrame", badge);
    else config.setDictionary("badgeFrame", badge);
    config.setDictionary("iconFrame", icon);
    return config;
}

// The example's frames, each number written as a text, or (as the platform reads a whole
// number) as an integer.
PlistDictionary exampleConfigOfTexts() {
    // TakesItsFramesFromTheTheme expects these to give the same frames as the real numbers.
    auto rectOfTexts = [](const char* x, const char* y, const char* width, const char* height) {
        PlistDictionary r;
        r.setString("x", x);
        r.setString("y", y);
        r.setString("width", width);
        r.setString("height", height);
        return r;
    };
    PlistDictionary badge = rectOfTexts("18", "-4", "16", "16");
    badge.setString("fontSize", "10");
    PlistDictionary icon = rectOfTexts("10", "35", "30", "30");
    icon.setDictionary("badgeFrame", badge);
    PlistDictionary config;
    config.setDictionary("frame", rectOfTexts("0", "200", "50", "100"));
    config.setDictionary("iconFrame", icon);
    return config;
}

// Integers must read like reals. The test case expects the same frames as exampleConfig(true).
PlistDictionary exampleConfigOfIntegers() {
    auto rectOfIntegers = [](long long x, long long y, long long width, long long height) {
        PlistDictionary r;
        r.setInteger("x", x);
        r.setInteger("y", y);
        r.setInteger("width", width);
        r.setInteger("height", height);
        return r;
    };
    PlistDictionary badge = rectOfIntegers(18, -4, 16, 16);
    badge.setInteger("fontSize", 10);
    PlistDictionary icon = rectOfIntegers(10, 35, 30, 30);
    icon.setDictionary("badgeFrame", badge);
    PlistDictionary config;
    config.setDictionary("frame", rectOfIntegers(0, 200, 50, 100));
    config.setDictionary("iconFrame", icon);
    return config;
}

// Frames whose dictionaries are texts instead.
PlistDictionary exampleConfigWithTextFrames() {
    // Every frame in the test case for these is zero, so a frame given as a text is not parsed.
    PlistDictionary config;
    config.setString("frame", "{{0, 200}, {50, 100}}");
    config.setString("iconFrame", "{{10, 35}, {30, 30}}");
    return config;
}

// Serialized as XML, the form writeTheme stores as config.plist.
std::string xml(const PlistDictionary& config) { return config.serialize(platform::PlistFormat::xml); }

class Grabber : public testing_support::DeviceFixture {
protected:
    // Writes only config.plist, so a theme made this way has no pictures.
    void writeTheme(const std::string& name, const PlistDictionary& config) const {
        writeFile(kThemes + name + "/config.plist", xml(config));
    }
    // A theme with the default theme's pictures.
    void writeThemeWithPictures(const std::string& name) const {
        // Creates the theme's folder, with any missing parents, before the default theme's whole
        // tree is copied into it.
        std::filesystem::create_directories(hostPath(kThemes + name));
        std::filesystem::copy(hostPath(kThemes + "Default.theme"), hostPath(kThemes + name),
                              std::filesystem::copy_options::recursive);
    }
    // Boots with the window built from the named theme.
    void bootWithTheme(const std::string& name) { bootWithWindowShown({"prefs set theme string " + name}); }
    // Dereferences the side window's grabber unchecked, so a test must have booted with a window
    // first.
    tarnwick::TWGrabber& grabber() const { return *sideWindow()->grabber(); }
    json describe(const Ref<UIView>& view) const { return sim::describeView(view.get()); }
};

// Boot gives the simulator a running SpringBoard to build grabbers in. Each case then builds its
// own grabber outside the window.
TEST_F(Grabber, TakesItsFramesFromTheTheme) {
    run("boot");
    struct Case {
        const char* name;
        std::optional<std::string> config;  // the file's contents
        std::vector<double> frame, icon, badge;
        double badgeRadius, fontSize;
    };
    const std::vector<double> zeros{0, 0, 0, 0};
    // The radius 8 is half the badge's width of 16, and it is 0 wherever no badge frame was read.
    // Font sizes of 50000 and −50000 read as 0, while 1000 is kept.
    const Case cases[] = {
        {"Nested.theme", xml(exampleConfig(true)), {0, 200, 50, 100}, {10, 35, 30, 30}, {18, -4, 16, 16}, 8, 10},
        {"TopLevelBadge.theme", xml(exampleConfig(false)), {0, 200, 50, 100}, {10, 35, 30, 30}, zeros, 0, 0},
        {"Texts.theme", xml(exampleConfigOfTexts()), {0, 200, 50, 100}, {10, 35, 30, 30}, {18, -4, 16, 16}, 8, 10},
        {"Integers.theme", xml(exampleConfigOfIntegers()), {0, 200, 50, 100}, {10, 35, 30, 30}, {18, -4, 16, 16},
         8, 10},
        {"TextFrames.theme", xml(exampleConfigWithTextFrames()), zeros, zeros, zeros, 0, 0},
        // A size beyond any font's is no size.
        {"LargestFont.theme", xml(exampleConfig(true, 1000)), {0, 200, 50, 100}, {10, 35, 30, 30}, {18, -4, 16, 16},
         8, 1000},
        {"HugeFont.theme", xml(exampleConfig(true, 50000)), {0, 200, 50, 100}, {10, 35, 30, 30}, {18, -4, 16, 16},
         8, 0},
        {"HugeNegativeFont.theme", xml(exampleConfig(true, -50000)), {0, 200, 50, 100}, {10, 35, 30, 30},
         {18, -4, 16, 16}, 8, 0},
        {"Corrupt.theme", "<?xml version=\"1.0\"?><plist><dict><key>frame</key><dict>", zeros, zeros, zeros, 0, 0},
        {"Deep.theme", testing_support::deepXmlPlist(200000), zeros, zeros, zeros, 0, 0},
        {"DeepNulTags.theme", testing_support::deepXmlPlist(200000, true), zeros, zeros, zeros, 0, 0},
        {"DeepBinary.theme", testing_support::deepBinaryPlist(100000), zeros, zeros, zeros, 0, 0},
        // A number written as a text that holds a NUL is no number.
        {"NulInANumber.theme",
         "<plist version=\"1.0\"><dict><key>frame</key><dict><key>x</key><string>0</string><key>y</key>"
         "<string>200</string><key>width</key><string>50\0</string><key>height</key><string>100</string>"
         "</dict></dict></plist>"s,
         {0, 200, 0, 100}, zeros, zeros, 0, 0},
        {"Missing.theme", std::nullopt, zeros, zeros, zeros, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Missing.theme writes nothing, so its folder has no config.plist at all.
        if (c.config) writeFile(kThemes + c.name + "/config.plist", *c.config);
        auto made = springBoard().make<tarnwick::TWGrabber>()->initWithTheme(kThemes + c.name + "/");
        EXPECT_EQ(made->themePath(), kThemes + c.name + "/");
        EXPECT_TRUE(numbersNear(describe(made)["frame"], c.frame));
        // The image view fills the grabber's bounds. For the Nested case it is {0, 0, 50, 100},
        // the frame's width and height at origin zero.
        EXPECT_TRUE(numbersNear(describe(made->imageView())["frame"], {0, 0, c.frame[2], c.frame[3]}));
        EXPECT_TRUE(numbersNear(describe(made->iconImageView())["frame"], c.icon));
        const json badge = describe(made->badge());
        EXPECT_TRUE(numbersNear(badge["frame"], c.badge));
        EXPECT_EQ(badge["cornerRadius"], c.badgeRadius);
        EXPECT_EQ(badge["fontSize"], c.fontSize);
        // Whatever the theme, a new badge is hidden and holds the text "0".
        EXPECT_EQ(badge["hidden"], true);
        EXPECT_EQ(badge["text"], "0");
        // The icon sits inside the image view and the badge inside the icon, so the badge's (18,
        // −4) is measured from the icon's corner.
        EXPECT_EQ(made->iconImageView()->superview(), made->imageView());
        EXPECT_EQ(made->badge()->superview(), made->iconImageView());
    }
}

TEST_F(Grabber, TheWindowPlacesItsThemedGrabberAtTheBottomOfTheStrip) {
    writeTheme("Test.theme", exampleConfig(true));
    bootWithTheme("Test.theme");
    const json window = inspect()["window"];
    // The theme's y of 200 is replaced: the grabber stands at the bottom of the strip, at kStrip −
    // 100. The table's y is 200 − 150 + 100 = 150, and the strip's content is 2 · kStrip − 100
    // high.
    EXPECT_TRUE(numbersNear(window["grabber"]["frame"], {0, kStrip - 100, 50, 100}));
    EXPECT_TRUE(numbersNear(window["quickSwitchTableView"]["frame"], {0, 150, 150, 150}));
    EXPECT_TRUE(numbersNear(window["verticalScrollView"]["contentSize"], {50, 2 * kStrip - 100}));
}

TEST_F(Grabber, AMissingThemeBuildsTheWindowFromZeros) {
    bootWithTheme("Missing.theme");
    const json window = inspect()["window"];
    // With every theme number zero, the grabber sits at y = kStrip with no size. The table is at 0
    // − 150 + 0 = −150, and the content is 2 · kStrip high.
    EXPECT_TRUE(numbersNear(window["grabber"]["frame"], {0, kStrip, 0, 0}));
    EXPECT_TRUE(numbersNear(window["quickSwitchTableView"]["frame"], {0, -150, 150, 150}));
    EXPECT_TRUE(numbersNear(window["verticalScrollView"]["contentSize"], {50, 2 * kStrip}));
    EXPECT_TRUE(window["grabber"]["imageView"]["image"].is_null());
}

TEST_F(Grabber, CorruptPicturesLeaveTheGrabberWithoutAPicture) {
    writeTheme("Corrupt.theme", exampleConfig(true));
    for (const char* picture : {"grabber_closed.png", "grabber_open.png"})
        writeFile(kThemes + "Corrupt.theme/assets/" + picture, "\x89PNG\r\n\x1a\nnot a picture");
    bootWithTheme("Corrupt.theme");
    EXPECT_TRUE(inspect()["window"]["grabber"]["imageView"]["image"].is_null());
    EXPECT_TRUE(numbersNear(inspect()["window"]["grabber"]["frame"], {0, kStrip - 100, 50, 100}));
    // Neither the open nor the closed picture loads, so a reload in either state leaves the image
    // nil.
    for (const bool open : {true, false}) {
        sideWindow()->setIsOpen(open);
        grabber().reloadGrabberImage();
        EXPECT_EQ(grabber().imageView()->image(), nullptr) << (open ? "open" : "closed");
    }
}

TEST_F(Grabber, AFifoInPlaceOfAThemeFileReadsAsAMissingFile) {
    // Installs first so that the default theme exists to be copied.
    simulator_->ensureInstalled();
    writeThemeWithPictures("Waiting.theme");
    for (const char* file : {"config.plist", "assets/grabber_closed.png", "assets/grabber_open.png"}) {
        std::filesystem::remove(hostPath(kThemes + "Waiting.theme/" + file));
        ASSERT_TRUE(testing_support::makeFifo(hostPath(kThemes + "Waiting.theme/" + file)));
    }
    bootWithTheme("Waiting.theme");
    // The FIFO config reads like a missing file, so every frame number is zero, as in
    // AMissingThemeBuildsTheWindowFromZeros.
    EXPECT_TRUE(numbersNear(inspect()["window"]["grabber"]["frame"], {0, kStrip, 0, 0}));
    for (const bool open : {true, false}) {
        sideWindow()->setIsOpen(open);
        grabber().reloadGrabberImage();
        EXPECT_EQ(grabber().imageView()->image(), nullptr) << (open ? "open" : "closed");
    }
}

TEST_F(Grabber, AThemeNameHoldingANulReadsAsNoThemeName) {
    writeTheme("Test.theme", exampleConfig(true));
    writeFile(testing_support::kPreferencesFile,
              "<plist version=\"1.0\"><dict><key>tweakEnabled</key><true/><key>autoPinEnabled</key><true/>"
              "<key>theme</key><string>Test.theme\0x</string></dict></plist>"s);
    run("boot");
    // A theme name with a NUL counts as no name, so the path falls back to the default theme.
    EXPECT_EQ(tarnwick::TWHelper::currentThemePath(springBoard()), kThemes + "Default.theme/");
    EXPECT_EQ(grabber().themePath(), kThemes + "Default.theme/");
}

TEST_F(Grabber, BadgeHidesForNoTextAnEmptyTextAndExactlyZero) {
    run("boot");
    struct Case {
        std::optional<std::string> text;
        bool hidden;
        const char* shown;
    };
    // Only an absent text, an empty text or exactly "0" hides the badge. The match is on the text,
    // so "00" shows.
    for (const Case& c : {Case{std::nullopt, true, ""}, Case{"", true, ""}, Case{"0", true, ""},
                          Case{"1", false, "1"}, Case{"00", false, "00"}, Case{"-3", false, "-3"}}) {
        // Setting "7" first makes the badge visible, so a hidden result comes from the case's own
        // text.
        grabber().updateBadgeText("7");
        grabber().updateBadgeText(c.text);
        const json badge = describe(grabber().badge());
        EXPECT_EQ(badge["hidden"], c.hidden) << c.text.value_or("(none)");
        EXPECT_EQ(badge["text"], c.shown) << c.text.value_or("(none)");
    }
}

TEST_F(Grabber, IconAndBadgeFollowTheApplication) {
    // Three apps: one with a badge of 5, one with a badge of 0, and one with no badge.
    run({"app com.x.A \"A\" badge=5", "app com.x.Zero \"Zero\" badge=0", "app com.x.None \"None\"", "boot"});
    struct Case {
        std::optional<std::string> bundle;
        bool hasIcon;
        bool badgeHidden;
        const char* badgeText;
    };
    for (const Case& c : {Case{"com.x.A", true, false, "5"}, Case{"com.x.Zero", true, true, ""},
                          Case{"com.x.None", true, true, ""}, Case{"", false, true, ""},
                          Case{std::nullopt, false, true, ""}, Case{"com.x.unknown", true, true, ""}}) {
        SCOPED_TRACE(c.bundle.value_or("(none)"));
        // Starting each case from app A's icon and visible "5" shows that the case's call clears
        // what it does not set.
        grabber().setIconForBundleID("com.x.A");
        grabber().setIconForBundleID(c.bundle);
        EXPECT_EQ(grabber().iconImageView()->image() != nullptr, c.hasIcon);
        const json badge = describe(grabber().badge());
        EXPECT_EQ(badge["hidden"], c.badgeHidden);
        EXPECT_EQ(badge["text"], c.badgeText);
    }
}

TEST_F(Grabber, ReloadShowsThePictureOfTheThemeNamedNow) {
    run("boot");
    writeThemeWithPictures("Other.theme");
    // The preference changes after boot. The reload must follow the theme named now, not the one
    // the grabber was built from.
    run("prefs set theme string Other.theme");
    for (const bool open : {true, false}) {
        sideWindow()->setIsOpen(open);
        grabber().reloadGrabberImage();
        EXPECT_EQ(describe(grabber().imageView())["image"],
                  kThemes + "Other.theme//assets/" + (open ? "grabber_open.png" : "grabber_closed.png"));
    }
}

TEST_F(Grabber, ReloadOutsideAWindowShowsTheClosedPicture) {
    run("boot");
    // This grabber belongs to no window. Although the side window is opened, its reload shows the
    // closed picture.
    auto loose = springBoard().make<tarnwick::TWGrabber>()->initWithTheme(kThemes + "Default.theme/");
    sideWindow()->setIsOpen(true);
    loose->reloadGrabberImage();
    EXPECT_EQ(describe(loose->imageView())["image"], kThemes + "Default.theme//assets/grabber_closed.png");
}

}  // namespace
