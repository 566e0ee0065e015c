// Watches video players and tells the overlay when video takes the screen ("TWHideGrabber")
// and when it gives it back ("TWShowGrabber"). Players of known applications (YouTube,
// Netflix, Tumblr, Photos) always report; the system's generic player view controller and
// media player report only until the process has shown a sign of a known application with
// a player of its own (`knownPlayerActive`).
#pragma once

#include "media/AVPlayer.h"
#include "media/AVPlayerViewController.h"
#include "runtime/Message.h"
#include "uikit/UIViewController.h"

#include <functional>

namespace tarnwick {

class Client;

class VideoDetection {
public:
    explicit VideoDetection(Client& client) : client_(client) {}

    // Replaces the players' methods, each class looked up by name once; a class the process
    // lacks is not watched.
    void install();

private:
    using Appearance = platform::Slot<UIViewController, void(bool)>;
    using FullScreenTransition = platform::Slot<AVPlayerViewController, void(bool, std::function<void()>)>;

    // A known application's full-screen player about to appear or disappear: the replaced
    // implementation, then the information line and the notice. The Netflix player marks a
    // known player first.
    void installAppearance(platform::ObjCClass* cls, const UIViewController::Appearance& message,
                           Appearance& slot, bool marksKnownPlayer, int line, const char* text,
                           const char* notice);
    // After a generic player's own implementation: its notice, while no known player showed.
    void postForGenericPlayer(const char* notice) const;
    void markKnownPlayer();

    Client& client_;
    platform::Slot<UIViewController, void()> youTubeRootDidLoad_;
    Appearance youTubePlayerWillAppear_;
    Appearance youTubePlayerWillDisappear_;
    Appearance netflixPlayerWillAppear_;
    Appearance netflixPlayerWillDisappear_;
    platform::Slot<UIViewController, void()> tumblrSplitDidLoad_;
    platform::Slot<UIView, void(bool)> tumblrSetFullScreen_;
    platform::Slot<UIView, void()> photosPlayerDealloc_;
    FullScreenTransition playerControllerEnterFullScreen_;
    FullScreenTransition playerControllerExitFullScreen_;
    platform::Slot<AVPlayer, void()> playerPlay_;
    platform::Slot<AVPlayer, void()> playerPause_;
    platform::Slot<NSObject, void(bool, bool)> videoControllerSetFullscreen_;
};

}  // namespace tarnwick
