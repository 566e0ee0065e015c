/*
 * Photos kind: its player actions add a PUVideoPlayerView over the screen controller's view or
 * take it away, finding the shown one among that view's subviews.
 */
#include "device/apps/PhotosApplication.h"

#include "device/apps/FullScreenPlayer.h"
#include "runtime/Process.h"

namespace apps {

namespace {

// Searches direct subviews only and returns the first match; a player nested deeper is not found.
Ref<PUVideoPlayerView> shownPlayerView(const UIView& screen) {
    for (const Ref<UIView>& view : screen.subviews())
        if (auto player = std::dynamic_pointer_cast<PUVideoPlayerView>(view)) return player;
    return nullptr;
}

bool playerViewAction(UIViewController& controller, const std::string& action) {
    const Ref<UIView> screen = controller.view();
    if (action == kPlayerAppear) {
        // The check keeps a repeated appear from stacking a second player.
        if (!shownPlayerView(*screen)) {
            auto player = controller.process().make<PUVideoPlayerView>(screen->bounds());
            player->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
            screen->addSubview(player);
        }
        return true;
    }
    if (action == kPlayerDisappear) {
        if (const Ref<PUVideoPlayerView> player = shownPlayerView(*screen)) {
            player->removeFromSuperview();
            // Taken off the view first, then sent dealloc as a runtime message, so whatever
            // definition the class's dealloc has runs before the last reference goes.
            player->dealloc();
        }
        return true;
    }
    return false;
}

}  // namespace

void PUVideoPlayerView::registerMethods(platform::ObjCClass& cls) {
    // The platform's own dealloc releases nothing; it gives the message a definition to send to.
    kDealloc.define(cls, [](PUVideoPlayerView&) {});
}

ApplicationKind photosApplication() {
    ApplicationKind kind = plainApplication();
    kind.registerClasses = [](platform::Runtime& runtime) { runtime.classFor<PUVideoPlayerView>(); };
    kind.videoAction = playerViewAction;
    return kind;
}

}  // namespace apps
