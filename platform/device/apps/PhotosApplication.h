// The Photos application: the plain screen, over which a video opens in a player view; the
// view's owner sends it dealloc before letting it go.
#pragma once

#include "device/apps/ApplicationKind.h"
#include "media/VideoPictureView.h"
#include "runtime/Message.h"

namespace apps {

inline constexpr const char* kPhotosBundleIdentifier = "com.apple.mobileslideshow";

class PUVideoPlayerView : public VideoPictureView {
public:
    static constexpr const char* className = "PUVideoPlayerView";
    using Super = VideoPictureView;

    // The view's own teardown; the platform's own has nothing to release.
    static constexpr platform::Message<PUVideoPlayerView, void()> kDealloc{"dealloc"};

    static void registerMethods(platform::ObjCClass& cls);

    using VideoPictureView::VideoPictureView;

    void dealloc() { kDealloc(*this); }
};

// Actions: "player-appear" (a player view covers the screen), "player-disappear" (it leaves
// the screen, is sent dealloc and let go).
ApplicationKind photosApplication();

}  // namespace apps
