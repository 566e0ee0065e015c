// The Netflix application: the plain screen, with its full player presented over it while a
// video plays.
#pragma once

#include "device/apps/ApplicationKind.h"
#include "device/apps/FullScreenPlayer.h"

namespace apps {

inline constexpr const char* kNetflixBundleIdentifier = "com.netflix.Netflix";

class FullPlayerViewController : public FullScreenPlayerController {
public:
    static constexpr const char* className = "FullPlayerViewController";
    using Super = FullScreenPlayerController;
};

// Actions: "player-appear", "player-disappear" (the full player).
ApplicationKind netflixApplication();

}  // namespace apps
