// What a video shows on the simulated phone: a black picture with a white play mark in its
// middle. Players of the platform and of applications draw their video with it.
#pragma once

#include "uikit/UIView.h"

class VideoPictureView : public UIView {
public:
    static constexpr const char* className = "VideoPictureView";
    using Super = UIView;

    using UIView::UIView;

    void drawContent(cairo_t* context) const override;
};

// A view that grows to cover its superview and goes back to the frame it had: how a player
// shown inline takes the whole screen.
class InlineFullScreen {
public:
    bool isFullScreen() const { return fullScreen_; }
    // Going full screen keeps the inline frame to come back to and brings the view to the
    // front; asking for the state the view is already in changes nothing.
    void setFullScreen(UIView& view, bool fullScreen);

private:
    bool fullScreen_ = false;
    CGRect inlineFrame_{};
};
