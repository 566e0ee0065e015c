/*
 * Carries out a named video action on a running application. It finds the root view controller of
 * the application's key window. If that is an AppViewController, the system player's actions are
 * tried first; otherwise the action goes to the application kind's own handler. The word list
 * serves only isVideoAction.
 */
#include "device/apps/VideoActions.h"

#include "device/apps/AppScreenView.h"
#include "device/apps/ApplicationKind.h"
#include "media/AVPlayer.h"
#include "media/AVPlayerViewController.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace apps {

namespace {

// isVideoAction checks membership here only, so a word a handler accepts must also be listed here.
constexpr std::array<std::string_view, 8> kVideoActions{
    "system-fullscreen-enter", "system-fullscreen-exit", "system-play", "system-pause",
    "player-appear",           "player-disappear",       "fullscreen-yes", "fullscreen-no"};

bool systemPlayerAction(AppViewController& screen, const std::string& action) {
    // systemPlayer() makes the player and puts it on the screen at first use, so any of these
    // actions brings the inline player up.
    if (action == "system-fullscreen-enter") screen.systemPlayer()->enterFullScreenAnimatedCompletionHandler(true, {});
    else if (action == "system-fullscreen-exit") screen.systemPlayer()->exitFullScreenAnimatedCompletionHandler(true, {});
    else if (action == "system-play") screen.systemPlayer()->player()->play();
    else if (action == "system-pause") screen.systemPlayer()->player()->pause();
    else return false;
    return true;
}

}  // namespace

bool isVideoAction(const std::string& action) {
    return std::find(kVideoActions.begin(), kVideoActions.end(), action) != kVideoActions.end();
}

bool performVideoAction(platform::Device& device, const std::string& bundleIdentifier,
                        const std::string& action) {
    platform::Process* process = device.applicationProcess(bundleIdentifier);
    // Each lookup can come up empty: no process when the application is not running, or no key
    // window; either way the chain ends in false.
    const Ref<UIWindow> window = process ? UIApplication::keyWindow(*process) : nullptr;
    const Ref<UIViewController> screen = window ? window->rootViewController() : nullptr;
    if (!screen) return false;
    // A root that is no AppViewController skips the system actions and goes straight to the kind's
    // handler.
    if (auto* appScreen = dynamic_cast<AppViewController*>(screen.get()))
        if (systemPlayerAction(*appScreen, action)) return true;
    const ApplicationKind kind = applicationKind(bundleIdentifier);
    // The kind is looked up again from the identifier; an empty videoAction gives false.
    return kind.videoAction && kind.videoAction(*screen, action);
}

}  // namespace apps
