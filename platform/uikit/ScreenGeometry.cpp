#include "uikit/ScreenGeometry.h"

namespace platform {

bool isLandscape(std::int64_t orientation) { return orientation == 3 || orientation == 4; }

CGSize interfaceSize(std::int64_t orientation, CGSize panel) {
    return isLandscape(orientation) ? CGSize{panel.height, panel.width} : panel;
}

CGAffineTransform interfaceToPanel(std::int64_t orientation, CGSize panel) {
    switch (orientation) {
    case 2: return {-1, 0, 0, -1, panel.width, panel.height};
    case 3: return {0, 1, -1, 0, panel.width, 0};
    case 4: return {0, -1, 1, 0, 0, panel.height};
    default: return CGAffineTransformIdentity;
    }
}

}  // namespace platform
