// Core Graphics bitmap contexts: drawing into a pixel buffer that the caller owns. The one
// layout offered is the platform's usual one: 8 bits per component, device RGB, alpha
// premultiplied and last, 32-bit big-endian order, so each pixel's bytes are R, G, B, A.
// Coordinates are Core Graphics': the origin at the bottom left, y upwards. Drawing goes
// through cairo; the buffer holds the result as soon as a drawing call returns.
#pragma once

#include "core/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class UIImage;

// Bitmap info: an alpha info and a byte order, or-ed together.
using CGBitmapInfo = std::uint32_t;
inline constexpr CGBitmapInfo kCGImageAlphaNone = 0;
inline constexpr CGBitmapInfo kCGImageAlphaPremultipliedLast = 1;
inline constexpr CGBitmapInfo kCGImageAlphaPremultipliedFirst = 2;
inline constexpr CGBitmapInfo kCGBitmapAlphaInfoMask = 0x1F;
inline constexpr CGBitmapInfo kCGBitmapByteOrderMask = 0x7000;
inline constexpr CGBitmapInfo kCGBitmapByteOrderDefault = 0 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder32Little = 2 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder32Big = 4 << 12;

class CGColorSpace {
public:
    enum class Model { rgb };
    explicit CGColorSpace(Model model) : model(model) {}
    const Model model;
};
// Released when the last reference goes (CGColorSpaceRelease).
using CGColorSpaceRef = std::shared_ptr<const CGColorSpace>;
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();

class CGContext;
struct CGContextReleaser {
    void operator()(CGContext* context) const;
};
// Released when dropped (CGContextRelease).
using CGContextRef = std::unique_ptr<CGContext, CGContextReleaser>;

// A context over `data`, which must outlive it; none for a layout other than the one
// above, a row shorter than four bytes a pixel, an empty size or no buffer.
CGContextRef CGBitmapContextCreate(void* data, std::size_t width, std::size_t height,
                                   std::size_t bitsPerComponent, std::size_t bytesPerRow,
                                   const CGColorSpaceRef& space, CGBitmapInfo bitmapInfo);

// Draws the image's Core Graphics image scaled to fill the rectangle, over what the buffer
// holds. Every pixel is the image's area average over it (the image's edges extend outwards
// rather than fading into transparency).
void CGContextDrawImage(CGContext& context, CGRect rect, const UIImage& image);
