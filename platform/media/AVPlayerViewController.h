// The audio-visual kit's player view controller: it shows its media player's video, inline
// where its view stands, and can take the whole of its superview (full screen) and give it
// back. Entering and leaving full screen are messages, so that a library can watch them.
#pragma once

#include "media/VideoPictureView.h"
#include "runtime/Message.h"
#include "uikit/UIViewController.h"

#include <functional>

class AVPlayer;

class AVPlayerViewController : public UIViewController {
public:
    static constexpr const char* className = "AVPlayerViewController";
    using Super = UIViewController;

    // The animated flag and a completion, run once the transition has ended (0.3 s later
    // when animated, on the next turn of the main queue otherwise). The view takes its
    // superview's bounds, or returns to its inline frame; a transition to the state the
    // player is already in only runs the completion.
    using FullScreenTransition =
        platform::Message<AVPlayerViewController, void(bool, std::function<void()>)>;
    static constexpr FullScreenTransition kEnterFullScreenAnimatedCompletionHandler{
        "enterFullScreenAnimated:completionHandler:"};
    static constexpr FullScreenTransition kExitFullScreenAnimatedCompletionHandler{
        "exitFullScreenAnimated:completionHandler:"};

    static void registerMethods(platform::ObjCClass& cls);

    Ref<AVPlayer> player() const { return player_; }
    void setPlayer(Ref<AVPlayer> player) { player_ = std::move(player); }
    bool isFullScreen() const { return placement_.isFullScreen(); }

    void enterFullScreenAnimatedCompletionHandler(bool animated, std::function<void()> completion) {
        kEnterFullScreenAnimatedCompletionHandler(*this, animated, std::move(completion));
    }
    void exitFullScreenAnimatedCompletionHandler(bool animated, std::function<void()> completion) {
        kExitFullScreenAnimatedCompletionHandler(*this, animated, std::move(completion));
    }

protected:
    // The video's picture.
    void loadView() override;

private:
    void transition(bool fullScreen, bool animated, std::function<void()> completion);

    Ref<AVPlayer> player_;
    InlineFullScreen placement_;
};
