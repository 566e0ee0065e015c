#include "TWAppTray.h"

#include "Orientation.h"
#include "Overlay.h"
#include "TWWindow.h"

namespace tarnwick {

void TWAppTray::registerMethods(platform::ObjCClass& cls) {
    platform::Message<TWAppTray, bool()>{"isOpen"}.define(cls, [](TWAppTray& tray) { return tray.isOpen(); });
    platform::Message<TWAppTray, Ref<UIView>()>{"collectionView"}.define(
        cls, [](TWAppTray& tray) { return tray.collectionView(); });
}

Ref<TWAppTray> TWAppTray::initWithTWWindow(const Ref<TWWindow>& window) {
    overlay_.trayWindow = window;
    setFrame(window->contextView()->frame());
    return ref<TWAppTray>();
}

CGAffineTransform TWAppTray::transformForOrientation(std::int64_t orientation) const {
    return rotationForOrientation(orientation);
}

}  // namespace tarnwick
