// The rotation the system gives a view for an orientation code: π for 2, +π/2 for 3, −π/2
// for 4, none for anything else.
#pragma once

#include "core/Geometry.h"

#include <cmath>
#include <cstdint>

namespace tarnwick {

inline CGAffineTransform rotationForOrientation(std::int64_t orientation) {
    switch (orientation) {
    case 2: return CGAffineTransformMakeRotation(M_PI);
    case 3: return CGAffineTransformMakeRotation(M_PI_2);
    case 4: return CGAffineTransformMakeRotation(-M_PI_2);
    default: return CGAffineTransformMakeRotation(0);
    }
}

}  // namespace tarnwick
