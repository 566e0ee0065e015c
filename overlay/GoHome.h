// Sends SpringBoard home: a press of the home button as the system version takes it.
#pragma once

namespace tarnwick {

class Overlay;

// _handleMenuButtonEvent on system version 9 (which the home-button replacement sees),
// otherwise _simulateHomeButtonPress.
void goHome(Overlay& overlay);

}  // namespace tarnwick
