/*
 * Tumblr kind: TMSplitViewController adds a dashboard playback view inline near the top of its
 * screen when its view loads. The fullscreen actions send that view setFullScreen:, whose
 * registered definition hands the view to its InlineFullScreen placement.
 */
#include "device/apps/TumblrApplication.h"

#include "runtime/Process.h"

namespace apps {

void TMDashboardVideoPlaybackView::registerMethods(platform::ObjCClass& cls) {
    kSetFullScreen.define(cls, [](TMDashboardVideoPlaybackView& self, bool fullScreen) {
        self.placement_.setFullScreen(self, fullScreen);
    });
}

void TMSplitViewController::viewDidLoad() {
    const Ref<UIView> screen = view();
    playbackView_ = process().make<TMDashboardVideoPlaybackView>();
    // Placed once from the bounds the screen has when its view loads.
    placeInlineVideo(*playbackView_, screen->bounds(), InlineVideoPlace::top);
    screen->addSubview(playbackView_);
}

ApplicationKind tumblrApplication() {
    return {[](platform::Runtime& runtime) {
                runtime.classFor<TMSplitViewController>();
                runtime.classFor<TMDashboardVideoPlaybackView>();
            },
            [](platform::Process& process, const std::string& name) -> Ref<UIViewController> {
                return process.make<TMSplitViewController>(name);
            },
            [](UIViewController& screen, const std::string& action) {
                // The cast fails for any root that is not a TMSplitViewController.
                auto* split = dynamic_cast<TMSplitViewController*>(&screen);
                const bool yes = action == "fullscreen-yes";
                // False when the root is no split controller, its view has not loaded (no playback
                // view yet), or the word is neither fullscreen action; "fullscreen-no" gives yes
                // false and passes on.
                if (!split || !split->playbackView() || (!yes && action != "fullscreen-no")) return false;
                // Sent as the setFullScreen: message, so the class's registered definition runs.
                split->playbackView()->setFullScreen(yes);
                return true;
            }};
}

}  // namespace apps
