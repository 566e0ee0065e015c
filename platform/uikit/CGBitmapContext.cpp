/*
 * Bitmap contexts wrap a caller's RGBA buffer: creation checks the layout, and each drawing call
 * copies the buffer into a fresh cairo ARGB32 surface, draws, and copies the result back. No cairo
 * state survives between calls, so the buffer alone holds what has been drawn, and a caller may
 * change its bytes between calls. CGContextDrawImage turns Core Graphics' bottom-up rectangle into
 * cairo's top-down one before drawing.
 */
#include "uikit/CGBitmapContext.h"

#include "uikit/CairoOwners.h"
#include "uikit/Drawing.h"
#include "uikit/UIImage.h"
#include "uikit/UIView.h"

#include <cairo.h>

#include <cstring>

// The caller's buffer, mirrored in a cairo surface of the same size while drawing.
class CGContext {
public:
    CGContext(std::uint8_t* data, int width, int height, std::size_t bytesPerRow)
        : data_(data), width_(width), height_(height), bytesPerRow_(bytesPerRow) {}

    // Runs a cairo drawing over the buffer's pixels in cairo's coordinates (y downwards).
    template <class Draw> void draw(Draw&& paint) {
        const drawing::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_));
        // If cairo cannot make the surface, the buffer is left untouched and the drawing is
        // skipped.
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return;
        copyToSurface(surface.get());
        {
            // The context is destroyed at the end of this scope, before the pixels are read back.
            const drawing::CairoContext context(cairo_create(surface.get()));
            paint(context.get());
        }
        copyFromSurface(surface.get());
    }

    int height() const { return height_; }

private:
    // Cairo keeps a pixel as one native 32-bit word, A R G B from the high byte down.
    void copyToSurface(cairo_surface_t* surface) const {
        cairo_surface_flush(surface);
        unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height_; ++y) {
            // Buffer rows advance by bytesPerRow, which may exceed 4 × width; surface rows advance
            // by cairo's own stride.
            const std::uint8_t* row = data_ + static_cast<std::size_t>(y) * bytesPerRow_;
            for (int x = 0; x < width_; ++x) {
                const std::uint8_t* p = row + 4 * x;
                // Both sides hold premultiplied alpha, so only the byte order changes: R 0x10, G
                // 0x20, B 0x30, A 0x80 becomes the word 0x80102030.
                const std::uint32_t word = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 |
                                           std::uint32_t{p[1]} << 8 | p[2];
                std::memcpy(pixels + y * stride + 4 * x, &word, sizeof word);
            }
        }
        cairo_surface_mark_dirty(surface);
    }

    void copyFromSurface(cairo_surface_t* surface) const {
        cairo_surface_flush(surface);
        const unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height_; ++y) {
            std::uint8_t* row = data_ + static_cast<std::size_t>(y) * bytesPerRow_;
            for (int x = 0; x < width_; ++x) {
                std::uint32_t word;
                std::memcpy(&word, pixels + y * stride + 4 * x, sizeof word);
                std::uint8_t* p = row + 4 * x;
                // The inverse of copyToSurface: the word's bytes go back to R, G, B, A order.
                p[0] = static_cast<std::uint8_t>(word >> 16);
                p[1] = static_cast<std::uint8_t>(word >> 8);
                p[2] = static_cast<std::uint8_t>(word);
                p[3] = static_cast<std::uint8_t>(word >> 24);
            }
        }
    }

    std::uint8_t* data_;
    int width_, height_;
    std::size_t bytesPerRow_;
};

void CGContextReleaser::operator()(CGContext* context) const { delete context; }

CGColorSpaceRef CGColorSpaceCreateDeviceRGB() {
    return std::make_shared<const CGColorSpace>(CGColorSpace::Model::rgb);
}

CGContextRef CGBitmapContextCreate(void* data, std::size_t width, std::size_t height,
                                   std::size_t bitsPerComponent, std::size_t bytesPerRow,
                                   const CGColorSpaceRef& space, CGBitmapInfo bitmapInfo) {
    constexpr std::size_t kLargestSide = 1 << 15;  // cairo's limit for an image surface
    const CGBitmapInfo byteOrder = bitmapInfo & kCGBitmapByteOrderMask;
    // Only premultiplied-last alpha in default or 32-bit big-endian order gives R, G, B, A bytes;
    // 32-bit little-endian or alpha-first layouts are refused.
    const bool rgbaBytes = (bitmapInfo & kCGBitmapAlphaInfoMask) == kCGImageAlphaPremultipliedLast &&
                           (byteOrder == kCGBitmapByteOrderDefault || byteOrder == kCGBitmapByteOrder32Big);
    // The side limit also keeps the later casts to int exact; a row must hold four bytes per
    // pixel, so width 100 needs bytesPerRow of at least 400.
    if (!data || !space || space->model != CGColorSpace::Model::rgb || bitsPerComponent != 8 ||
        !rgbaBytes || width == 0 || height == 0 || width > kLargestSide || height > kLargestSide ||
        bytesPerRow < 4 * width)
        return nullptr;
    return CGContextRef(new CGContext(static_cast<std::uint8_t*>(data), static_cast<int>(width),
                                      static_cast<int>(height), bytesPerRow));
}

void CGContextDrawImage(CGContext& context, CGRect rect, const UIImage& image) {
    const CGSize size = image.size();
    rect = CGRectStandardize(rect);
    if (size.width <= 0 || size.height <= 0 || rect.size.width <= 0 || rect.size.height <= 0) return;
    context.draw([&](cairo_t* cr) {
        // Core Graphics' y runs upwards from the bottom row; the picture stays upright.
        const double top = context.height() - rect.origin.y - rect.size.height;
        drawing::drawImage(cr, image, CGRectMake(rect.origin.x, top, rect.size.width, rect.size.height),
                           UIViewContentModeScaleToFill);
    });
}
