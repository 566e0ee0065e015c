// An application's notification: the bulletin server is sent publishBulletin:..., and the
// bulletin shows as a banner for three seconds or, while locked, on the lock screen.
#include "platform/springboard/SpringBoardFixture.h"
#include "support/TestReplacements.h"

#include "device/Phone.h"
#include "device/Touchscreen.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "springboard/BBServer.h"
#include "springboard/ScreenComposition.h"
#include "springboard/SpringBoardViews.h"
#include "uikit/CairoOwners.h"
#include "uikit/UIWindow.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

namespace springboard_testing {
namespace {

// Fixture with a hook on the bulletin server's publish method and helpers that read the banners
// and windows currently shown.
class Bulletin : public SpringBoardFixture {
protected:
    // Needs a booted SpringBoard, since the class is looked up in its runtime; each publish is
    // noted, then handed on to the original so the bulletin is still shown.
    void hookPublish() {
        testing_support::replaceForTest(
            springBoard().runtime().lookUpClass("BBServer"), BBServer::kPublishBulletinDestinationsAlwaysToLockScreen,
            [this](BBServer& self, Ref<BBBulletin> bulletin, std::uint64_t destinations, bool always) {
                // An absent section ID is written "none"; the always-to-lock-screen flag is
                // written YES or NO.
                note("publish:" + bulletin->sectionID().value_or("none") + ":" + bulletin->title() + ":" +
                     bulletin->message() + ":" + std::to_string(destinations) + (always ? ":YES" : ":NO"));
                original_(self, bulletin, destinations, always);
            },
            &original_);
    }

    // Titles of the banners SpringBoard shows right now, in the order visibleBanners gives them.
    std::vector<std::string> bannerTitles() const {
        std::vector<std::string> titles;
        for (const auto& bulletin : springboard::visibleBanners(device()))
            titles.push_back(bulletin->title());
        return titles;
    }

    // True while any window on screen sits at the banner window level.
    bool bannerOnScreen() const {
        const auto windows = springboard::screenWindows(device());
        return std::any_of(windows.begin(), windows.end(), [](const Ref<UIWindow>& window) {
            return window->windowLevel() == springboard::kBannerWindowLevel;
        });
    }

    // Receives the previous publish implementation when hookPublish runs; it stays empty until
    // then.
    platform::Slot<BBServer, void(Ref<BBBulletin>, std::uint64_t, bool)> original_;
};

// Timeline: Shopping is published at 0 seconds and Turn left at 1, so at 3.01 Shopping has expired
// and Turn left lasts until 4 seconds.
TEST_F(Bulletin, ShowsABannerThatGoesAfterThreeSeconds) {
    boot();
    hookPublish();
    EXPECT_TRUE(springboard::publishBulletin(device(), kNotes, "Shopping", "Milk and eggs"));
    // Unlocked, the server gets destinations 3 and NO for the always-to-lock-screen flag.
    EXPECT_EQ(trace, "publish:com.apple.mobilenotes:Shopping:Milk and eggs:3:NO");
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{"Shopping"});
    EXPECT_TRUE(bannerOnScreen());

    // Both banners are shown at once while their three seconds overlap.
    device().advance(1);
    springboard::publishBulletin(device(), kMaps, "Turn left", "In 200 m");
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"Shopping", "Turn left"}));
    device().advance(2.01);
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{"Turn left"});
    device().advance(1);
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{});
    EXPECT_FALSE(bannerOnScreen());
    // A banner published while unlocked does not also go to the lock screen.
    EXPECT_TRUE(springboard::lockScreenBulletins(device()).empty());
}

TEST_F(Bulletin, WhileLockedIsListedOnTheLockScreenUntilUnlock) {
    boot();
    // Locking first sends the bulletin to the lock screen instead of a banner.
    run("lock");
    springboard::publishBulletin(device(), kNotes, "Shopping", "Milk and eggs");
    const auto listed = springboard::lockScreenBulletins(device());
    ASSERT_EQ(listed.size(), 1u);
    // The bulletin's section ID is the publishing application's bundle identifier.
    EXPECT_EQ(listed[0]->sectionID(), std::optional<std::string>(kNotes));
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{});
    // Unlocking empties the lock screen's list.
    run("unlock");
    EXPECT_TRUE(springboard::lockScreenBulletins(device()).empty());
}

TEST_F(Bulletin, AnApplicationSpringBoardDoesNotKnowPostsNothing) {
    boot();
    hookPublish();
    // An unknown bundle identifier makes publishBulletin return false, and the empty trace shows
    // publish was never sent.
    EXPECT_FALSE(springboard::publishBulletin(device(), "com.example.missing", "Title", "Message"));
    EXPECT_EQ(trace, "");
}

// The pixels of a rectangle of a screenshot (2 pixels to the point), row by row.
std::string screenshotArea(const std::filesystem::path& file, CGRect area) {
    // Loads the PNG into an image surface; on a load failure the function returns the text
    // "unreadable" instead of pixels.
    const drawing::CairoSurface picture(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) return "unreadable";
    const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(picture.get()));
    const int stride = cairo_image_surface_get_stride(picture.get());
    // Points become pixels by doubling; for example x 20 and width 335 give column 40 and 670
    // pixels, that is 2680 bytes a row.
    const int left = static_cast<int>(2 * area.origin.x), width = static_cast<int>(2 * area.size.width);
    std::string pixels;
    // Rows run from twice the top to twice the bottom; an area at 62 points, 18 high, covers pixel
    // rows 124 to 159.
    for (int y = static_cast<int>(2 * area.origin.y); y < 2 * CGRectGetMaxY(area); ++y)
        pixels.append(data + y * stride + 4 * left, 4 * static_cast<std::size_t>(width));
    return pixels;
}

// A banner's message breaks into lines as a text view's text does, and its card grows to hold
// them: a line feed starts a line, a tab stands between words as a space does, and neither
// shows as a box.
TEST_F(Bulletin, ABannerBreaksItsTextIntoLinesAndGrowsToHoldThem) {
    // The alert is dismissed first so it cannot cover the banner in the screenshots.
    boot();
    run("alert dismiss");
    // The card stands 8 points from the top and the sides, its message's first line 62 to 80
    // points down, inset 12 points, clear of the card's rounded corners.
    constexpr double kFirstLine = 62, kSecondLine = 80, kLineHeight = 18;
    std::map<std::string, std::filesystem::path> shots;
    // Whether the point (100, 95) lands on the banner view; only a card grown past one line
    // reaches down that far.
    std::map<std::string, bool> takesTouchUnderAOneLineCard;
    // Hit testing goes through the device's touchscreen, the way a real touch would find a view.
    const platform::Touchscreen screen(device());
    // "Milk\n" has a trailing line feed, giving an empty second line; the six-line message tests
    // the cap on lines.
    for (const std::string message :
         {"Milk eggs", "Milk\teggs", "Milk", "Milk\n", "Milk\neggs", "1\n2\n3\n4\n5\n6"}) {
        ASSERT_TRUE(springboard::publishBulletin(device(), kNotes, "Shopping", message));
        const Ref<UIView> underCard = screen.viewAt({100, 95});
        takesTouchUnderAOneLineCard[message] = underCard && underCard->isKindOfClassNamed("SBBannerView");
        // Only for the six-line message: 8 + 80 + 3 × 18 + 1 = 143 points is just below a fourth
        // line, so nothing of the banner may be hit there.
        if (message.starts_with("1")) {
            const Ref<UIView> underFourLines = screen.viewAt({100, 8 + 80 + 3 * kLineHeight + 1});
            EXPECT_FALSE(underFourLines && underFourLines->isKindOfClassNamed("SBBannerView"))
                << "four lines at most";
        }
        // Each shot is named from the number of shots taken before it, so every message gets a
        // file of its own.
        shots[message] = root() / ("banner" + std::to_string(shots.size()) + ".png");
        run("screenshot " + shots[message].string());
        // Waiting out the banner's duration lets each banner go before the next is published, so
        // every screenshot shows a single card.
        device().advance(BBServer::kBannerDuration + 0.01);
    }
    // A strip 335 points wide from x 20 and one line high, at the given top of a line.
    const auto rows = [&](const std::string& message, double top) {
        return screenshotArea(shots[message], {{20, top}, {335, kLineHeight}});
    };
    // The whole 375 by 667 point screen is compared: a tab must draw exactly as a space does.
    EXPECT_TRUE(screenshotArea(shots["Milk\teggs"], {{0, 0}, {375, 667}}) ==
                screenshotArea(shots["Milk eggs"], {{0, 0}, {375, 667}}));
    // The first line of "Milk\neggs" matches "Milk" alone, so the line feed ends the line and
    // draws nothing there.
    EXPECT_TRUE(rows("Milk\neggs", kFirstLine) == rows("Milk", kFirstLine));
    // The second line differs from the empty second line of "Milk\n", so "eggs" went onto it.
    EXPECT_FALSE(rows("Milk\neggs", kSecondLine) == rows("Milk\n", kSecondLine)) << "eggs on the second line";
    // Only the messages with a line feed make the card tall enough to cover (100, 95).
    EXPECT_EQ(takesTouchUnderAOneLineCard, (std::map<std::string, bool>{{"Milk eggs", false},
                                                                        {"Milk\teggs", false},
                                                                        {"Milk", false},
                                                                        {"Milk\n", true},
                                                                        {"Milk\neggs", true},
                                                                        {"1\n2\n3\n4\n5\n6", true}}));
}

}  // namespace
}  // namespace springboard_testing
