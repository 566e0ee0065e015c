/*
 * Asks SpringBoard to go to the home screen, using the home-button call that matches the system
 * major version.
 */
#include "GoHome.h"

#include "Overlay.h"

#include "runtime/Process.h"
#include "springboard/SpringBoard.h"

namespace tarnwick {

void goHome(Overlay& overlay) {
    auto springBoard = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(overlay.process()));
    if (!springBoard) return;
    if (overlay.systemMajorVersion == 9) springBoard->_handleMenuButtonEvent();
    else springBoard->_simulateHomeButtonPress();
}

}  // namespace tarnwick
