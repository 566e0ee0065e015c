// The one screen a simulated application shows: its colour, its name in large text, and the
// interface orientation it stands in, in words under a small arrow that points up, laid out
// for the view's current bounds.
#pragma once

#include "uikit/UIViewController.h"

#include <string>

class AVPlayerViewController;

namespace apps {

class AppScreenView : public UIView {
public:
    static constexpr const char* className = "AppScreenView";
    using Super = UIView;

    AppScreenView(CGRect frame, std::string bundleIdentifier, std::string name)
        : UIView(frame), bundleIdentifier_(std::move(bundleIdentifier)), name_(std::move(name)) {}

    void drawContent(cairo_t* context) const override;

private:
    std::string bundleIdentifier_;
    std::string name_;
};

// Where a video shown inline on a screen of the given bounds stands: 16:9, as wide as the
// screen less a margin on each side, near its top or its bottom, following the screen's width.
enum class InlineVideoPlace { top, bottom };
void placeInlineVideo(UIView& video, CGRect screenBounds, InlineVideoPlace place);

// The screen's controller: simulated applications turn to portrait and both landscape
// orientations, and upside down on a tablet. Any application can play a video through the
// system's player, which the screen then shows inline below the application's name.
class AppViewController : public UIViewController {
public:
    static constexpr const char* className = "AppViewController";
    using Super = UIViewController;

    explicit AppViewController(std::string name) : name_(std::move(name)) {}

    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const override;

    // The system's player view controller on this screen, made with its media player and put
    // on the screen at its first use.
    Ref<AVPlayerViewController> systemPlayer();

protected:
    void loadView() override;

private:
    std::string name_;
    Ref<AVPlayerViewController> systemPlayer_;
};

}  // namespace apps
