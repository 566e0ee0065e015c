// The physical panel is portrait. A window's display context stands in an interface
// orientation (1 portrait, 2 upside down, 3 and 4 landscape); its coordinates are that
// orientation's, and the render server turns them onto the panel.
#pragma once

#include "core/Geometry.h"

#include <cstdint>

namespace platform {

// The screen's size as seen in an orientation: the panel's, swapped in landscape.
CGSize interfaceSize(std::int64_t orientation, CGSize panel);
// From a context's coordinates in `orientation` to the panel's: 3 turns the content by +π/2
// (its origin at the panel's top right corner), 4 by −π/2 (origin at the bottom left), 2 by
// π; anything else is the identity.
CGAffineTransform interfaceToPanel(std::int64_t orientation, CGSize panel);

}  // namespace platform
