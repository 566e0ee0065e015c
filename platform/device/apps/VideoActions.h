// What a person does to the video players of a running application (the simulator's
// "video BUNDLE ACTION"). The application must be running (launched first).
//
// Every application, through the system's player that its screen shows inline:
//   "system-fullscreen-enter"  the player view controller (AVPlayerViewController) enters
//   "system-fullscreen-exit"   or exits full screen, animated
//   "system-play"              its media player (AVPlayer) plays
//   "system-pause"             or pauses
// YouTube (com.google.ios.youtube), Netflix (com.netflix.Netflix):
//   "player-appear"            the application's full-screen player is presented
//   "player-disappear"         and dismissed
// Photos (com.apple.mobileslideshow):
//   "player-appear"            a video player view covers the screen
//   "player-disappear"         it leaves; its owner sends it dealloc and lets it go
// Tumblr (com.tumblr.tumblr):
//   "fullscreen-yes"           the dashboard's playback view is sent setFullScreen: YES
//   "fullscreen-no"            or NO
// Bringing a player of an application's own that is already shown, or taking away one that
// is not, changes nothing and still counts as done.
#pragma once

#include <string>

namespace platform {
class Device;
}

namespace apps {

// Whether the word names one of the actions above (of some application's player).
bool isVideoAction(const std::string& action);

// False, and nothing happens, when the application is not running, the action is unknown or
// the application has no player for it.
bool performVideoAction(platform::Device& device, const std::string& bundleIdentifier,
                        const std::string& action);

}  // namespace apps
