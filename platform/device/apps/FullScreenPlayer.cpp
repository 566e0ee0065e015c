/*
 * Builds a full-screen player's view: a video picture the size of the main screen that stretches
 * with its superview, so it keeps covering the screen after rotation.
 */
#include "device/apps/FullScreenPlayer.h"

#include "media/VideoPictureView.h"
#include "runtime/Process.h"
#include "uikit/UIScreen.h"

namespace apps {

void FullScreenPlayerController::loadView() {
    auto picture = process().make<VideoPictureView>(UIScreen::mainScreen(process())->bounds());
    picture->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setView(picture);
}

}  // namespace apps
