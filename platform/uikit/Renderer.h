// Draws windows into a picture with cairo, faithful to frames, transforms, alpha, clipping,
// corner radii and shadows.
#pragma once

#include "core/Geometry.h"
#include "core/UIOrientation.h"
#include "runtime/Object.h"

#include <filesystem>
#include <vector>

#include <cairo.h>

class UIView;
class UIWindow;

namespace platform {

// One view and its subviews, in the coordinates the context stands in (its superview's).
void drawView(cairo_t* context, const UIView& view);

// The windows, bottom to top, each through its context's orientation onto the panel (`panel`
// points, portrait), seen upright in `viewOrientation`, in points.
void drawWindows(cairo_t* context, const std::vector<Ref<UIWindow>>& windows, CGSize panel,
                 UIInterfaceOrientation viewOrientation);

// The windows as drawWindows draws them, onto black at `scale` pixels per
// point, written as a PNG file. False when the file cannot be written.
bool writeScreenshot(const std::vector<Ref<UIWindow>>& windows, CGSize panel,
                     UIInterfaceOrientation viewOrientation, double scale, const std::filesystem::path& file);

}  // namespace platform
