// The media frameworks' players and the applications' own: the system's player view
// controller taking the screen and giving it back, the media player's rate, and the players
// that the video applications present, show and let go.
#include "support/DeviceFixture.h"

#include "device/apps/AppScreenView.h"
#include "device/apps/PhotosApplication.h"
#include "device/apps/TumblrApplication.h"
#include "device/apps/VideoActions.h"
#include "device/apps/YouTubeApplication.h"
#include "media/AVPlayer.h"
#include "media/AVPlayerViewController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

namespace {

constexpr const char* kPlainApp = "com.apple.Maps";
const CGRect kScreen = CGRectMake(0, 0, 375, 667);

class Players : public testing_support::DeviceFixture {
protected:
    void bootWithVideoApps() {
        run({"app com.apple.Maps Maps", testing_support::appLine(apps::kYouTubeBundleIdentifier, "YouTube"),
             testing_support::appLine(apps::kTumblrBundleIdentifier, "Tumblr"),
             testing_support::appLine(apps::kPhotosBundleIdentifier, "Photos"), "boot"});
    }
    UIViewController& launchedScreen(const std::string& bundleIdentifier) {
        run("launch " + bundleIdentifier);
        return *UIApplication::keyWindow(*device().applicationProcess(bundleIdentifier))->rootViewController();
    }
    bool act(const std::string& bundleIdentifier, const std::string& action) {
        const bool done = apps::performVideoAction(device(), bundleIdentifier, action);
        device().runUntilIdle();
        return done;
    }
};

TEST_F(Players, TheSystemPlayerTakesItsScreenAndGivesItBackWhenTheTransitionEnds) {
    bootWithVideoApps();
    auto& screen = dynamic_cast<apps::AppViewController&>(launchedScreen(kPlainApp));
    const Ref<AVPlayerViewController> player = screen.systemPlayer();
    const CGRect inlineFrame = player->view()->frame();
    ASSERT_EQ(player->view()->superview(), screen.view());
    EXPECT_EQ(inlineFrame, CGRectMake(20, 667 - 20 - 335 * 9.0 / 16, 335, 335 * 9.0 / 16));
    std::string completions;
    const double start = device().scheduler().now();
    auto note = [&] { completions += "done@" + std::to_string(device().scheduler().now() - start) + " "; };

    player->enterFullScreenAnimatedCompletionHandler(true, note);
    EXPECT_TRUE(player->isFullScreen());
    EXPECT_EQ(player->view()->frame(), kScreen);
    EXPECT_EQ(completions, "") << "the completion waits for the animation";
    device().advance(0.3);
    EXPECT_EQ(completions, "done@0.300000 ");

    player->enterFullScreenAnimatedCompletionHandler(false, note);
    device().runUntilIdle();
    EXPECT_EQ(player->view()->frame(), kScreen) << "already full screen";
    player->exitFullScreenAnimatedCompletionHandler(false, note);
    device().runUntilIdle();
    EXPECT_FALSE(player->isFullScreen());
    EXPECT_EQ(player->view()->frame(), inlineFrame);
    EXPECT_EQ(completions, "done@0.300000 done@0.300000 done@0.300000 ");
}

TEST_F(Players, TheMediaPlayerPlaysAndPauses) {
    bootWithVideoApps();
    launchedScreen(kPlainApp);
    ASSERT_TRUE(act(kPlainApp, "system-play"));
    auto& screen = dynamic_cast<apps::AppViewController&>(
        *UIApplication::keyWindow(*device().applicationProcess(kPlainApp))->rootViewController());
    EXPECT_EQ(screen.systemPlayer()->player()->rate(), 1);
    ASSERT_TRUE(act(kPlainApp, "system-pause"));
    EXPECT_EQ(screen.systemPlayer()->player()->rate(), 0);
}

TEST_F(Players, YouTubePresentsItsFullScreenControllerOverItsScreen) {
    bootWithVideoApps();
    UIViewController& screen = launchedScreen(apps::kYouTubeBundleIdentifier);

    ASSERT_TRUE(act(apps::kYouTubeBundleIdentifier, "player-appear"));
    const Ref<UIViewController> player = screen.presentedViewController();
    ASSERT_TRUE(player && player->isKindOfClassNamed("YTFullscreenVideoViewController"));
    EXPECT_EQ(player->view()->window(), screen.view()->window());
    EXPECT_EQ(player->view()->frame(), kScreen);

    ASSERT_TRUE(act(apps::kYouTubeBundleIdentifier, "player-disappear"));
    EXPECT_EQ(screen.presentedViewController(), nullptr);
    EXPECT_EQ(player->view()->superview(), nullptr);
}

TEST_F(Players, TumblrsDashboardVideoCoversTheScreenAndGoesBack) {
    bootWithVideoApps();
    auto& split = dynamic_cast<apps::TMSplitViewController&>(launchedScreen(apps::kTumblrBundleIdentifier));
    const Ref<apps::TMDashboardVideoPlaybackView> video = split.playbackView();
    ASSERT_TRUE(video);
    const CGRect inlineFrame = video->frame();

    ASSERT_TRUE(act(apps::kTumblrBundleIdentifier, "fullscreen-yes"));
    EXPECT_EQ(video->frame(), kScreen);
    EXPECT_EQ(split.view()->subviews().back(), video) << "in front of the dashboard";
    ASSERT_TRUE(act(apps::kTumblrBundleIdentifier, "fullscreen-no"));
    EXPECT_EQ(video->frame(), inlineFrame);
}

TEST_F(Players, PhotosLetsItsPlayerViewGoOnceItLeaves) {
    bootWithVideoApps();
    UIViewController& screen = launchedScreen(apps::kPhotosBundleIdentifier);
    ASSERT_TRUE(act(apps::kPhotosBundleIdentifier, "player-appear"));
    const WeakRef<UIView> player = screen.view()->subviews().back();
    ASSERT_TRUE(player.lock() && player.lock()->isKindOfClassNamed("PUVideoPlayerView"));

    ASSERT_TRUE(act(apps::kPhotosBundleIdentifier, "player-disappear"));
    EXPECT_TRUE(player.expired());
}

TEST_F(Players, AnActionWithoutItsPlayerIsRefused) {
    bootWithVideoApps();
    launchedScreen(kPlainApp);
    launchedScreen(apps::kTumblrBundleIdentifier);
    struct Case {
        const char* bundle;
        const char* action;
    };
    for (const Case& c : {Case{apps::kYouTubeBundleIdentifier, "player-appear"},  // not running
                          Case{"com.apple.springboard", "system-play"},
                          Case{kPlainApp, "player-appear"}, Case{kPlainApp, "fullscreen-yes"},
                          Case{apps::kTumblrBundleIdentifier, "player-appear"},
                          Case{apps::kTumblrBundleIdentifier, "fullscreen"}, Case{kPlainApp, ""}})
        EXPECT_FALSE(apps::performVideoAction(device(), c.bundle, c.action))
            << c.bundle << " " << c.action;
}

}  // namespace
