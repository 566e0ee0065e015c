// The category AverageColor on the platform's UIImage: averageColor, the opaque colour an
// image scales down to in one pixel. The quick-switch rows take it from the grabber picture.
#pragma once

#include "runtime/Message.h"
#include "uikit/UIImage.h"

class UIColor;

namespace tarnwick {

inline constexpr platform::Message<UIImage, Ref<UIColor>()> kAverageColor{"averageColor"};

// Adds averageColor to the process's UIImage class, at the library's class loading.
void addAverageColorCategory(platform::Runtime& runtime);

// The image's averageColor, through the category's method.
Ref<UIColor> averageColor(UIImage& image);

}  // namespace tarnwick
