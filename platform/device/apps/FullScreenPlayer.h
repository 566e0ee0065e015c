// Players of an application's own that show their video over the whole screen: a controller
// presented over the application's screen, whose view is the video's picture.
#pragma once

#include "runtime/Process.h"
#include "uikit/UIViewController.h"

#include <string>

namespace apps {

inline constexpr const char* kPlayerAppear = "player-appear";
inline constexpr const char* kPlayerDisappear = "player-disappear";

class FullScreenPlayerController : public UIViewController {
public:
    static constexpr const char* className = "FullScreenPlayerController";
    using Super = UIViewController;

protected:
    void loadView() override;
};

// "player-appear" presents a new Player over the screen (when the screen presents nothing
// yet), "player-disappear" dismisses what the screen presents; both animated. False for any
// other action.
template <class Player>
bool presentedPlayerAction(UIViewController& screen, const std::string& action) {
    if (action == kPlayerAppear) {
        if (!screen.presentedViewController())
            screen.presentViewControllerAnimated(screen.process().make<Player>(), true);
        return true;
    }
    if (action == kPlayerDisappear) {
        screen.dismissViewControllerAnimated(true);
        return true;
    }
    return false;
}

}  // namespace apps
