// The YouTube application: its root navigation controller shows the plain screen, and its
// full-screen video controller is presented over it while a video plays.
#pragma once

#include "device/apps/AppScreenView.h"
#include "device/apps/ApplicationKind.h"
#include "device/apps/FullScreenPlayer.h"

namespace apps {

inline constexpr const char* kYouTubeBundleIdentifier = "com.google.ios.youtube";

class YTRootNavigationController : public AppViewController {
public:
    static constexpr const char* className = "YTRootNavigationController";
    using Super = AppViewController;
    using AppViewController::AppViewController;
};

class YTFullscreenVideoViewController : public FullScreenPlayerController {
public:
    static constexpr const char* className = "YTFullscreenVideoViewController";
    using Super = FullScreenPlayerController;
};

// Actions: "player-appear", "player-disappear" (the full-screen video controller).
ApplicationKind youTubeApplication();

}  // namespace apps
