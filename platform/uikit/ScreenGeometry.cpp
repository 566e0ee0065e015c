/*
 * Maps between a context's interface orientation and the portrait panel; in landscape a 320 × 480
 * panel is seen as 480 × 320.
 */
#include "uikit/ScreenGeometry.h"

namespace platform {

CGSize interfaceSize(UIInterfaceOrientation orientation, CGSize panel) {
    return UIInterfaceOrientationIsLandscape(orientation) ? CGSize{panel.height, panel.width} : panel;
}

CGAffineTransform interfaceToPanel(UIInterfaceOrientation orientation, CGSize panel) {
    switch (orientation) {
    case UIInterfaceOrientationPortraitUpsideDown: return {-1, 0, 0, -1, panel.width, panel.height};
    // Point (x, y) goes to (width − y, x): on a 320-wide panel, (0, 0) lands at (320, 0).
    case UIInterfaceOrientationLandscapeRight: return {0, 1, -1, 0, panel.width, 0};
    case UIInterfaceOrientationLandscapeLeft: return {0, -1, 1, 0, 0, panel.height};
    default: return CGAffineTransformIdentity;
    }
}

}  // namespace platform
