#include "TWAppTray.h"

#include "Orientation.h"
#include "Overlay.h"
#include "TWWindow.h"

namespace tarnwick {

Ref<TWAppTray> TWAppTray::initWithTWWindow(const Ref<TWWindow>& window) {
    overlay_.trayWindow = window;
    setFrame(window->contextView()->frame());
    return ref<TWAppTray>();
}

CGAffineTransform TWAppTray::transformForOrientation(std::int64_t orientation) const {
    return rotationForOrientation(orientation);
}

}  // namespace tarnwick
