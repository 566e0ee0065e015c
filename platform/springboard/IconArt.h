// The pictures SpringBoard draws for applications: a rounded square in a colour of the
// application's own with its initial, and the screen each simulated application shows.
#pragma once

#include "runtime/Object.h"
#include "uikit/CairoOwners.h"

#include <string>

#include <cairo.h>

class UIImage;

namespace springboard {

struct AppColor {
    double red, green, blue;
};

// A colour that stays the same for one bundle identifier; grey for none.
AppColor colorForApplication(const std::string& bundleIdentifier);
// A new square image surface of `pixels` pixels; a grey blank tile for no application.
drawing::CairoSurface drawAppIcon(const std::string& bundleIdentifier, const std::string& name,
                                  double pixels);
// The same as an image, whose source reads "icon:" and the bundle identifier.
Ref<UIImage> appIconImage(platform::Process& process, const std::string& bundleIdentifier,
                          const std::string& name, double pixels);

}  // namespace springboard
