#include "VideoDetection.h"

#include "Client.h"
#include "Replacements.h"
#include "TWHelper.h"

#include "runtime/Process.h"

namespace tarnwick {

namespace {

const char* noticeForFullScreen(bool fullScreen) {
    return fullScreen ? kHideGrabberNotification : kShowGrabberNotification;
}

// Methods of other parties' classes, as the client knows them: each class is reached by name
// only, through the nearest class of the platform it derives from.
constexpr platform::Message<UIView, void(bool)> kSetFullScreen{"setFullScreen:"};
// Its selector is the registered name "dealloc": the view's own teardown, sent by its owner.
constexpr platform::Message<UIView, void()> kDealloc{"dealloc"};
// A protocol of the media-player framework; no class carries its name.
constexpr platform::Message<NSObject, void(bool, bool)> kSetFullscreenAnimated{"setFullscreen:animated:"};

}  // namespace

void VideoDetection::install() {
    platform::Runtime& runtime = client_.process().runtime();

    // YouTube's root controller loading tells that YouTube, with its own player, is running.
    installReplacement(
        runtime.lookUpClass("YTRootNavigationController"), UIViewController::kViewDidLoad,
        [this](UIViewController& self) {
            youTubeRootDidLoad_(self);
            markKnownPlayer();
        },
        &youTubeRootDidLoad_);
    // YouTube's full-screen video coming and going.
    platform::ObjCClass* youTubePlayer = runtime.lookUpClass("YTFullscreenVideoViewController");
    installAppearance(youTubePlayer, UIViewController::kViewWillAppear, youTubePlayerWillAppear_, false, 130,
                      "[Tarnwick] YouTube is entering fullscreen!!", kHideGrabberNotification);
    installAppearance(youTubePlayer, UIViewController::kViewWillDisappear, youTubePlayerWillDisappear_, false,
                      135, "[Tarnwick] YouTube is exiting fullscreen!!", kShowGrabberNotification);
    // Netflix's full player coming and going; it also marks a known player.
    platform::ObjCClass* netflixPlayer = runtime.lookUpClass("FullPlayerViewController");
    installAppearance(netflixPlayer, UIViewController::kViewWillAppear, netflixPlayerWillAppear_, true, 146,
                      "[Tarnwick] Netflix is entering fullscreen!!", kHideGrabberNotification);
    installAppearance(netflixPlayer, UIViewController::kViewWillDisappear, netflixPlayerWillDisappear_, true,
                      152, "[Tarnwick] Netflix is exiting fullscreen!!", kShowGrabberNotification);
    // Tumblr's split view loading tells that Tumblr, with its own player, is running.
    installReplacement(
        runtime.lookUpClass("TMSplitViewController"), UIViewController::kViewDidLoad,
        [this](UIViewController& self) {
            tumblrSplitDidLoad_(self);
            markKnownPlayer();
        },
        &tumblrSplitDidLoad_);
    // Tumblr's dashboard video entering and leaving full screen.
    installReplacement(
        runtime.lookUpClass("TMDashboardVideoPlaybackView"), kSetFullScreen,
        [this](UIView& self, bool fullScreen) {
            tumblrSetFullScreen_(self, fullScreen);
            client_.post(noticeForFullScreen(fullScreen));
        },
        &tumblrSetFullScreen_);
    // Photos' video player view going away; nothing of it is read after its teardown.
    installReplacement(
        runtime.lookUpClass("PUVideoPlayerView"), kDealloc,
        [this](UIView& self) {
            photosPlayerDealloc_(self);
            client_.log(194, LogLevel::error, "Dealloc PUVideoPlayer!");
            client_.post(kShowGrabberNotification);
        },
        &photosPlayerDealloc_);
    // The system's player view controller entering and leaving full screen.
    platform::ObjCClass* playerController = runtime.lookUpClass("AVPlayerViewController");
    installReplacement(
        playerController, AVPlayerViewController::kEnterFullScreenAnimatedCompletionHandler,
        [this](AVPlayerViewController& self, bool animated, std::function<void()> completion) {
            client_.log(204, LogLevel::warn, "PlayerVC entered fullscreen");
            playerControllerEnterFullScreen_(self, animated, std::move(completion));
            postForGenericPlayer(kHideGrabberNotification);
        },
        &playerControllerEnterFullScreen_);
    installReplacement(
        playerController, AVPlayerViewController::kExitFullScreenAnimatedCompletionHandler,
        [this](AVPlayerViewController& self, bool animated, std::function<void()> completion) {
            client_.log(210, LogLevel::warn, "PlayerVC exited fullscreen");
            playerControllerExitFullScreen_(self, animated, std::move(completion));
            postForGenericPlayer(kShowGrabberNotification);
        },
        &playerControllerExitFullScreen_);
    // The system's media player playing and pausing.
    platform::ObjCClass* player = runtime.lookUpClass("AVPlayer");
    installReplacement(
        player, AVPlayer::kPlay,
        [this](AVPlayer& self) {
            client_.log(218, LogLevel::warn, "Player played");
            playerPlay_(self);
            postForGenericPlayer(kHideGrabberNotification);
        },
        &playerPlay_);
    installReplacement(
        player, AVPlayer::kPause,
        [this](AVPlayer& self) {
            client_.log(224, LogLevel::warn, "Player paused");
            playerPause_(self);
            postForGenericPlayer(kShowGrabberNotification);
        },
        &playerPause_);
    // The media-player protocol's full-screen setter: never installed where no class carries
    // the protocol's name.
    installReplacement(
        runtime.lookUpClass("MPVideoControllerProtocol"), kSetFullscreenAnimated,
        [this](NSObject& self, bool fullscreen, bool animated) {
            client_.log(232, LogLevel::warn,
                        std::string("MPVideoControllerProtocol set fullscreen: ") + (fullscreen ? "YES" : "NO"));
            videoControllerSetFullscreen_(self, fullscreen, animated);
            postForGenericPlayer(noticeForFullScreen(fullscreen));
        },
        &videoControllerSetFullscreen_);
}

void VideoDetection::installAppearance(platform::ObjCClass* cls, const UIViewController::Appearance& message,
                                       Appearance& slot, bool marksKnownPlayer, int line, const char* text,
                                       const char* notice) {
    installReplacement(
        cls, message,
        [this, &slot, marksKnownPlayer, line, text, notice](UIViewController& self, bool animated) {
            if (marksKnownPlayer) markKnownPlayer();
            slot(self, animated);
            client_.log(line, LogLevel::info, text);
            client_.post(notice);
        },
        &slot);
}

void VideoDetection::postForGenericPlayer(const char* notice) const {
    if (!client_.knownPlayerActive) client_.post(notice);
}

void VideoDetection::markKnownPlayer() { client_.knownPlayerActive = true; }

}  // namespace tarnwick
