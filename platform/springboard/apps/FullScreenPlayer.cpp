/*
 * The controller's view is a VideoPictureView the size of the main screen's bounds, stretching in
 * width and height with its superview.
 */
#include "springboard/apps/FullScreenPlayer.h"

#include "device/Process.h"
#include "media/VideoPictureView.h"
#include "uikit/UIScreen.h"

namespace springboard {

void FullScreenPlayerController::loadView() {
    auto picture = process().make<VideoPictureView>(UIScreen::mainScreen(process())->bounds());
    picture->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setView(picture);
}

}  // namespace springboard
