// The physical panel is portrait. A window's display context stands in an interface
// orientation; its coordinates are that orientation's, and the render server turns them onto
// the panel.
#pragma once

#include "core/Geometry.h"
#include "core/UIOrientation.h"

namespace platform {

// The screen's size as seen in an orientation: the panel's, swapped in landscape.
CGSize interfaceSize(UIInterfaceOrientation orientation, CGSize panel);
// From a context's coordinates in `orientation` to the panel's: landscape right turns the
// content by +π/2 (its origin at the panel's top right corner), landscape left by −π/2
// (origin at the bottom left), upside down by π; anything else is the identity.
CGAffineTransform interfaceToPanel(UIInterfaceOrientation orientation, CGSize panel);

}  // namespace platform
