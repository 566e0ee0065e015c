// The rotation Tarnwick gives a view for an interface orientation: π upside down, +π/2
// landscape right, −π/2 landscape left, none for anything else.
#pragma once

#include "core/Geometry.h"
#include "core/UIOrientation.h"

#include <cmath>

namespace tarnwick {

inline CGAffineTransform rotationForOrientation(UIInterfaceOrientation orientation) {
    switch (orientation) {
    case UIInterfaceOrientationPortraitUpsideDown: return CGAffineTransformMakeRotation(M_PI);
    case UIInterfaceOrientationLandscapeRight: return CGAffineTransformMakeRotation(M_PI_2);
    case UIInterfaceOrientationLandscapeLeft: return CGAffineTransformMakeRotation(-M_PI_2);
    default: return CGAffineTransformMakeRotation(0);
    }
}

}  // namespace tarnwick
