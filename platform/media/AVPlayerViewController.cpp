/*
 * Gives the player view controller its video view and its full-screen transitions. The
 * implementations of both messages call transition, which animates placement_ moving the view
 * between its inline frame and its superview's bounds.
 */
#include "media/AVPlayerViewController.h"

#include "runtime/Process.h"
#include "uikit/UIScreen.h"

namespace {
constexpr double kTransitionDuration = 0.3;
}  // namespace

void AVPlayerViewController::registerMethods(platform::ObjCClass& cls) {
    kEnterFullScreenAnimatedCompletionHandler.define(
        cls, [](AVPlayerViewController& self, bool animated, std::function<void()> completion) {
            self.transition(true, animated, std::move(completion));
        });
    kExitFullScreenAnimatedCompletionHandler.define(
        cls, [](AVPlayerViewController& self, bool animated, std::function<void()> completion) {
            self.transition(false, animated, std::move(completion));
        });
}

void AVPlayerViewController::loadView() {
    // The picture's first frame is the main screen's bounds.
    setView(process().make<VideoPictureView>(UIScreen::mainScreen(process())->bounds()));
}

void AVPlayerViewController::transition(bool fullScreen, bool animated, std::function<void()> completion) {
    const Ref<UIView> picture = view();
    std::function<void(bool)> finished;
    // An empty completion leaves finished empty; otherwise the animation's finished flag is
    // dropped before completion runs.
    if (completion) finished = [completion = std::move(completion)](bool) { completion(); };
    // A non-animated transition still passes through animateWithDuration with a duration of 0, and
    // a request for the current state still hands over the completion.
    UIView::animateWithDuration(process(), animated ? kTransitionDuration : 0,
                                [&] { placement_.setFullScreen(*picture, fullScreen); },
                                std::move(finished));
}
