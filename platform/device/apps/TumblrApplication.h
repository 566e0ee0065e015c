// The Tumblr application: its split view controller shows the plain screen with a video of
// the dashboard playing inline near the top, which can be set full screen and back.
#pragma once

#include "device/apps/AppScreenView.h"
#include "device/apps/ApplicationKind.h"
#include "media/VideoPictureView.h"
#include "runtime/Message.h"

namespace apps {

inline constexpr const char* kTumblrBundleIdentifier = "com.tumblr.tumblr";

class TMDashboardVideoPlaybackView : public VideoPictureView {
public:
    static constexpr const char* className = "TMDashboardVideoPlaybackView";
    using Super = VideoPictureView;

    // The view covers the dashboard (YES) or goes back to its place in it (NO).
    static constexpr platform::Message<TMDashboardVideoPlaybackView, void(bool)> kSetFullScreen{
        "setFullScreen:"};

    static void registerMethods(platform::ObjCClass& cls);

    using VideoPictureView::VideoPictureView;

    void setFullScreen(bool fullScreen) { kSetFullScreen(*this, fullScreen); }

private:
    InlineFullScreen placement_;
};

class TMSplitViewController : public AppViewController {
public:
    static constexpr const char* className = "TMSplitViewController";
    using Super = AppViewController;
    using AppViewController::AppViewController;

    Ref<TMDashboardVideoPlaybackView> playbackView() const { return playbackView_; }

protected:
    // The dashboard's video joins the screen.
    void viewDidLoad() override;

private:
    Ref<TMDashboardVideoPlaybackView> playbackView_;
};

// Actions: "fullscreen-yes", "fullscreen-no" (the dashboard's playback view).
ApplicationKind tumblrApplication();

}  // namespace apps
