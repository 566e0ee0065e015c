// An application's notification: the bulletin server is sent publishBulletin:..., and the
// bulletin shows as a banner for three seconds or, while locked, on the lock screen.
#include "platform/springboard/SpringBoardFixture.h"
#include "support/TestReplacements.h"

#include "device/Phone.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "springboard/BBServer.h"
#include "springboard/ScreenComposition.h"
#include "springboard/SpringBoardViews.h"
#include "uikit/UIWindow.h"

#include <algorithm>

namespace springboard_testing {
namespace {

class Bulletin : public SpringBoardFixture {
protected:
    void hookPublish() {
        testing_support::replaceForTest(
            springBoard().runtime().lookUpClass("BBServer"), BBServer::kPublishBulletinDestinationsAlwaysToLockScreen,
            [this](BBServer& self, Ref<BBBulletin> bulletin, std::uint64_t destinations, bool always) {
                note("publish:" + bulletin->sectionID().value_or("none") + ":" + bulletin->title() + ":" +
                     bulletin->message() + ":" + std::to_string(destinations) + (always ? ":YES" : ":NO"));
                original_(self, bulletin, destinations, always);
            },
            &original_);
    }

    std::vector<std::string> bannerTitles() const {
        std::vector<std::string> titles;
        for (const auto& bulletin : springboard::visibleBanners(device()))
            titles.push_back(bulletin->title());
        return titles;
    }

    bool bannerOnScreen() const {
        const auto windows = springboard::screenWindows(device());
        return std::any_of(windows.begin(), windows.end(), [](const Ref<UIWindow>& window) {
            return window->windowLevel() == springboard::kBannerWindowLevel;
        });
    }

    platform::Slot<BBServer, void(Ref<BBBulletin>, std::uint64_t, bool)> original_;
};

TEST_F(Bulletin, ShowsABannerThatGoesAfterThreeSeconds) {
    boot();
    hookPublish();
    EXPECT_TRUE(springboard::publishBulletin(device(), kNotes, "Shopping", "Milk and eggs"));
    EXPECT_EQ(trace, "publish:com.apple.mobilenotes:Shopping:Milk and eggs:3:NO");
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{"Shopping"});
    EXPECT_TRUE(bannerOnScreen());

    device().advance(1);
    springboard::publishBulletin(device(), kMaps, "Turn left", "In 200 m");
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"Shopping", "Turn left"}));
    device().advance(2.01);
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{"Turn left"});
    device().advance(1);
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{});
    EXPECT_FALSE(bannerOnScreen());
    EXPECT_TRUE(springboard::lockScreenBulletins(device()).empty());
}

TEST_F(Bulletin, WhileLockedIsListedOnTheLockScreenUntilUnlock) {
    boot();
    run("lock");
    springboard::publishBulletin(device(), kNotes, "Shopping", "Milk and eggs");
    const auto listed = springboard::lockScreenBulletins(device());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->sectionID(), std::optional<std::string>(kNotes));
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{});
    run("unlock");
    EXPECT_TRUE(springboard::lockScreenBulletins(device()).empty());
}

TEST_F(Bulletin, AnApplicationSpringBoardDoesNotKnowPostsNothing) {
    boot();
    hookPublish();
    EXPECT_FALSE(springboard::publishBulletin(device(), "com.example.missing", "Title", "Message"));
    EXPECT_EQ(trace, "");
}

}  // namespace
}  // namespace springboard_testing
