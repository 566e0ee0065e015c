#include "AverageColor.h"

#include "Replacements.h"

#include "runtime/Process.h"
#include "uikit/CGBitmapContext.h"
#include "uikit/UIColor.h"

#include <array>
#include <cstdint>

namespace tarnwick {

namespace {

Ref<UIColor> averageColorOf(UIImage& image) {
    std::array<std::uint8_t, 4> pixel{};  // R, G, B, A
    {
        const CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
        const CGContextRef context =
            CGBitmapContextCreate(pixel.data(), 1, 1, 8, 4, space,
                                  kCGImageAlphaPremultipliedLast | kCGBitmapByteOrder32Big);
        if (context) CGContextDrawImage(*context, CGRectMake(0, 0, 1, 1), image);
    }
    const double red = pixel[0], green = pixel[1], blue = pixel[2], alpha = pixel[3];
    // The stored channels are premultiplied already; they are scaled by the alpha fraction
    // once more rather than divided by it, which darkens a translucent picture's colour.
    const double scale = alpha > 0 ? (alpha / 255) / 255 : 1.0 / 255;
    return UIColor::colorWithRedGreenBlueAlpha(image.process(), red * scale, green * scale,
                                               blue * scale, 1.0);
}

}  // namespace

void addAverageColorCategory(platform::Runtime& runtime) {
    installAddedMethod(runtime.lookUpClass(UIImage::className), kAverageColor, "@16@0:8", averageColorOf);
}

Ref<UIColor> averageColor(UIImage& image) { return kAverageColor(image); }

}  // namespace tarnwick
