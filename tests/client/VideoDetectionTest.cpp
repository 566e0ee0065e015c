// The client's video notices: the players of known applications report every time, the
// system's generic players only until a known application has shown itself, each with its
// exact log line.
#include "client/ClientFixture.h"

#include "Client.h"

#include "device/apps/VideoActions.h"
#include "runtime/Message.h"
#include "uikit/UIApplication.h"

#include <memory>
#include <vector>

namespace {

using testing_support::kNetflix;
using testing_support::kPhotos;
using testing_support::kPlainApp;
using testing_support::kTumblr;
using testing_support::kYouTube;

// Common start of the client's log lines; each expectation appends its number and message.
const std::string kLine = "[TarnwickClient: TWClient:";

// One action in one application, with the exact log and notices expected right after it; an empty
// string means nothing at all.
struct Step {
    const char* bundle;
    const char* action;
    std::string log;
    std::string notices;
};

class VideoDetection : public testing_support::ClientFixture {
protected:
    // Each step runs the action, lets the device go idle and compares what arrived since the
    // previous step. A step whose action cannot be performed stops the list through ASSERT_TRUE.
    void expectSteps(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.bundle) + " " + step.action);
            ASSERT_TRUE(apps::performVideoAction(device(), step.bundle, step.action));
            device().runUntilIdle();
            EXPECT_EQ(takeClientLog(), step.log);
            EXPECT_EQ(takeNotices(), step.notices);
        }
    }
};

TEST_F(VideoDetection, KnownApplicationsPlayersReportEveryTime) {
    bootPhone();
    for (const char* bundle : {kYouTube, kNetflix, kTumblr, kPhotos}) launch(bundle);
    takeClientLog();
    takeNotices();

    // YouTube and Netflix log and post on every appear and disappear, repeats included. Tumblr
    // posts without logging. Photos stays silent on appear and posts only when its player goes
    // away, together with an error line.
    expectSteps({
        {kYouTube, "player-appear", kLine + "130] INFO: [Tarnwick] YouTube is entering fullscreen!!",
         "TWHideGrabber@0"},
        {kYouTube, "player-disappear", kLine + "135] INFO: [Tarnwick] YouTube is exiting fullscreen!!",
         "TWShowGrabber@0"},
        {kYouTube, "player-appear", kLine + "130] INFO: [Tarnwick] YouTube is entering fullscreen!!",
         "TWHideGrabber@0"},
        {kNetflix, "player-appear", kLine + "146] INFO: [Tarnwick] Netflix is entering fullscreen!!",
         "TWHideGrabber@0"},
        {kNetflix, "player-disappear", kLine + "152] INFO: [Tarnwick] Netflix is exiting fullscreen!!",
         "TWShowGrabber@0"},
        {kTumblr, "fullscreen-no", "", "TWShowGrabber@0"},
        {kTumblr, "fullscreen-yes", "", "TWHideGrabber@0"},
        {kTumblr, "fullscreen-no", "", "TWShowGrabber@0"},
        {kPhotos, "player-appear", "", ""},
        {kPhotos, "player-disappear", kLine + "194] ERROR: Dealloc PUVideoPlayer!", "TWShowGrabber@0"},
    });
}

TEST_F(VideoDetection, GenericPlayersFallSilentOnceAKnownApplicationShowedItself) {
    bootPhone();
    const platform::Process& maps = launch(kPlainApp);
    const platform::Process& youTube = launch(kYouTube);
    const platform::Process& tumblr = launch(kTumblr);
    const platform::Process& photos = launch(kPhotos);
    takeClientLog();
    takeNotices();

    // In Maps, which has no known player, each generic player event both logs and posts. YouTube
    // and Tumblr log the same events but post nothing. Photos keeps posting on generic events even
    // after its own player has appeared and gone.
    expectSteps({
        {kPlainApp, "system-play", kLine + "218] WARN: Player played", "TWHideGrabber@0"},
        {kPlainApp, "system-pause", kLine + "224] WARN: Player paused", "TWShowGrabber@0"},
        {kPlainApp, "system-fullscreen-enter", kLine + "204] WARN: PlayerVC entered fullscreen", "TWHideGrabber@0"},
        {kPlainApp, "system-fullscreen-exit", kLine + "210] WARN: PlayerVC exited fullscreen", "TWShowGrabber@0"},
        {kYouTube, "system-play", kLine + "218] WARN: Player played", ""},
        {kYouTube, "system-pause", kLine + "224] WARN: Player paused", ""},
        {kYouTube, "system-fullscreen-enter", kLine + "204] WARN: PlayerVC entered fullscreen", ""},
        {kYouTube, "system-fullscreen-exit", kLine + "210] WARN: PlayerVC exited fullscreen", ""},
        {kTumblr, "system-play", kLine + "218] WARN: Player played", ""},
        {kTumblr, "system-fullscreen-enter", kLine + "204] WARN: PlayerVC entered fullscreen", ""},
        {kPhotos, "player-appear", "", ""},
        {kPhotos, "player-disappear", kLine + "194] ERROR: Dealloc PUVideoPlayer!", "TWShowGrabber@0"},
        {kPhotos, "system-play", kLine + "218] WARN: Player played", "TWHideGrabber@0"},
        {kPhotos, "system-fullscreen-exit", kLine + "210] WARN: PlayerVC exited fullscreen", "TWShowGrabber@0"},
    });
    // knownPlayerActive is kept per process: it ends up set only in YouTube and Tumblr.
    EXPECT_FALSE(client(maps).knownPlayerActive);
    EXPECT_TRUE(client(youTube).knownPlayerActive) << "YouTube's root controller loaded its view";
    EXPECT_TRUE(client(tumblr).knownPlayerActive) << "Tumblr's split view controller loaded its view";
    EXPECT_FALSE(client(photos).knownPlayerActive) << "Photos' player never counts as known";
}

TEST_F(VideoDetection, NetflixCountsAsKnownOnlyOnceItsPlayerShows) {
    bootPhone();
    const platform::Process& netflix = launch(kNetflix);
    EXPECT_FALSE(client(netflix).knownPlayerActive);
    takeClientLog();
    takeNotices();

    // Before its player appears, Netflix counts as unknown, so the generic play posts. After
    // player-appear the pause is still logged but posts nothing.
    expectSteps({
        {kNetflix, "system-play", kLine + "218] WARN: Player played", "TWHideGrabber@0"},
        {kNetflix, "player-appear", kLine + "146] INFO: [Tarnwick] Netflix is entering fullscreen!!",
         "TWHideGrabber@0"},
        {kNetflix, "system-pause", kLine + "224] WARN: Player paused", ""},
    });
    EXPECT_TRUE(client(netflix).knownPlayerActive);
}

// No class carries the media player's protocol name on the systems served; a process whose
// runtime had one would have it watched like the generic players.
class NamedAfterTheProtocol : public NSObject {
public:
    // The runtime class name the client watches for; the test registers the class in a process of
    // its own.
    static constexpr const char* className = "MPVideoControllerProtocol";
    using Super = NSObject;
    static constexpr platform::Message<NamedAfterTheProtocol, void(bool, bool)> kSetFullscreenAnimated{
        "setFullscreen:animated:"};
    static void registerMethods(platform::ObjCClass& cls) {
        // The method only records the flag, so the test can see that each call still reaches the
        // class's own implementation.
        kSetFullscreenAnimated.define(cls, [](NamedAfterTheProtocol& self, bool fullscreen, bool) {
            self.fullscreen = fullscreen;
        });
    }
    bool fullscreen = false;
};

TEST_F(VideoDetection, AClassUnderTheProtocolsNameIsWatchedLikeTheGenericPlayers) {
    bootPhone();
    // A fresh application process that is not among the installed test applications, with the
    // class registered before UIApplicationMain runs in it.
    platform::Process& process = device().addApplicationProcess(std::make_unique<platform::Process>(
        device(), "com.example.player", "Player",
        std::vector<std::string>{"com.example.player", "com.apple.UIKit"}));
    process.runtime().classFor<NamedAfterTheProtocol>();
    platform::UIApplicationMain(process, process.make<UIApplication>());
    const auto controller = process.make<NamedAfterTheProtocol>();
    takeClientLog();

    NamedAfterTheProtocol::kSetFullscreenAnimated(*controller, true, false);
    EXPECT_TRUE(controller->fullscreen);
    NamedAfterTheProtocol::kSetFullscreenAnimated(*controller, false, true);
    EXPECT_FALSE(controller->fullscreen);

    // Each call logs its flag as YES or NO, and posts TWHideGrabber for true and TWShowGrabber for
    // false.
    EXPECT_EQ(takeClientLog(), kLine + "232] WARN: MPVideoControllerProtocol set fullscreen: YES|" + kLine +
                                   "232] WARN: MPVideoControllerProtocol set fullscreen: NO");
    EXPECT_EQ(takeNotices(), "TWHideGrabber@0|TWShowGrabber@0");
}

}  // namespace
