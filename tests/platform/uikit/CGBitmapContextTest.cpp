// Core Graphics bitmap contexts over a caller's RGBA buffer: scaling an image down to a
// pixel averages it, drawing lands in Core Graphics' y-up coordinates, and layouts other
// than the one offered are refused.
#include "uikit/CGBitmapContext.h"
#include "uikit/CairoOwners.h"
#include "uikit/UIImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

using Pixel = std::array<int, 4>;  // R, G, B, A as stored (premultiplied)

// An image whose pixel at (x, y) is given premultiplied, R, G, B, A.
std::shared_ptr<UIImage> makeImage(int width, int height, const std::function<Pixel(int x, int y)>& pixel) {
    // Cairo's ARGB32 format stores each pixel as a native-endian 32-bit word with premultiplied
    // alpha in the top byte.
    drawing::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo needs a flush before raw writes to a surface's data and mark_dirty after them.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Pixel p = pixel(x, y);
            std::uint32_t word = 0;
            // Packs the channels as alpha, red, green, blue, each shifted up eight bits: {51, 102,
            // 153, 255} gives 0xFF336699.
            for (const int channel : {3, 0, 1, 2}) word = word << 8 | static_cast<std::uint32_t>(p[channel]);
            // memcpy keeps the word in native byte order, and the row offset uses the stride,
            // which may exceed 4 * width.
            std::memcpy(data + y * stride + 4 * x, &word, sizeof word);
        }
    cairo_surface_mark_dirty(surface.get());
    return std::make_shared<UIImage>(std::move(surface), "test pixels");
}

std::shared_ptr<UIImage> solidImage(int width, int height, Pixel pixel) {
    return makeImage(width, height, [pixel](int, int) { return pixel; });
}

CGContextRef rgbaContext(std::uint8_t* data, std::size_t width, std::size_t height) {
    // Rows are packed at 4 * width bytes each, in the one premultiplied-RGBA big-endian layout
    // that the contexts accept.
    return CGBitmapContextCreate(data, width, height, 8, 4 * width, CGColorSpaceCreateDeviceRGB(),
                                 kCGImageAlphaPremultipliedLast | kCGBitmapByteOrder32Big);
}

Pixel averageOf(const UIImage& image) {
    std::array<std::uint8_t, 4> pixel{};
    CGContextRef context = rgbaContext(pixel.data(), 1, 1);
    // A refused context gives -1 in every channel, which no expected average matches.
    if (!context) return {-1, -1, -1, -1};
    // Drawing the whole image into a 1 by 1 rectangle scales it down to the single pixel whose
    // bytes the context writes.
    CGContextDrawImage(*context, CGRectMake(0, 0, 1, 1), image);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST(CGBitmapContext, AnImageScaledIntoOnePixelGivesItsAverage) {
    const struct {
        const char* name;
        std::shared_ptr<UIImage> image;
        Pixel average;
        int tolerance;
    } cases[] = {
        {"opaque colour, odd size", solidImage(7, 3, {51, 102, 153, 255}), {51, 102, 153, 255}, 0},
        {"opaque colour, grabber size", solidImage(84, 220, {200, 10, 0, 255}), {200, 10, 0, 255}, 0},
        {"one pixel", solidImage(1, 1, {9, 8, 7, 255}), {9, 8, 7, 255}, 0},
        {"half transparent red", solidImage(5, 5, {128, 0, 0, 128}), {128, 0, 0, 128}, 0},
        {"transparent", solidImage(10, 10, {0, 0, 0, 0}), {0, 0, 0, 0}, 0},
        {"red left half, blue right half",
         makeImage(100, 60,
                   [](int x, int) { return x < 50 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255}; }),
         {128, 0, 128, 255}, 1},
        {"opaque top half, clear bottom half",
         makeImage(4, 8, [](int, int y) { return y < 4 ? Pixel{0, 255, 0, 255} : Pixel{0, 0, 0, 0}; }),
         {0, 128, 0, 128}, 1},
        // Far smaller than the picture: every pixel of it counts, not only those near the middle.
        {"red middle in a blue grabber-sized picture",
         makeImage(84, 220,
                   [](int x, int y) {
                       // The middle is 40 by 44 of 84 by 220 pixels, 1760 of 18480 or about 9.5%.
                       // So red averages 255 * 0.095 ≈ 24 and blue about 231.
                       const bool middle = x >= 22 && x < 62 && y >= 88 && y < 132;
                       return middle ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
                   }),
         {24, 0, 231, 255}, 1},
        {"blue rows with a red middle row",
         makeImage(1, 300, [](int, int y) { return y == 150 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255}; }),
         {1, 0, 254, 255}, 1},
    };
    for (const auto& c : cases) {
        // Names the case in any failure reported by the checks below it.
        SCOPED_TRACE(c.name);
        const Pixel average = averageOf(*c.image);
        // A tolerance of 1 covers rounding of halves: 50 red and 50 blue columns average 127.5
        // each.
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(average[channel], c.average[channel], c.tolerance) << "channel " << channel;
    }
}

TEST(CGBitmapContext, DrawingLandsInYUpCoordinatesOverWhatTheBufferHolds) {
    // Two rows of two pixels; the first row in memory is the top one.
    std::array<std::uint8_t, 16> pixels{};
    // The fill of 7 marks the bytes no drawing touched.
    pixels.fill(7);
    CGContextRef context = rgbaContext(pixels.data(), 2, 2);
    ASSERT_TRUE(context);
    const auto green = solidImage(3, 3, {0, 255, 0, 255});
    // In y-up coordinates the rectangle at y 0 is the bottom row, which is the second row in
    // memory (bytes 8 to 11 here).
    CGContextDrawImage(*context, CGRectMake(0, 0, 1, 1), *green);  // bottom left
    CGContextDrawImage(*context, CGRectMake(1, 1, 1, 1), *green);  // top right
    // Top right lands in bytes 4 to 7 and bottom left in bytes 8 to 11. Everything else keeps its
    // 7.
    const std::array<std::uint8_t, 16> expected{7, 7, 7, 7, 0, 255, 0, 255,   // top row
                                                0, 255, 0, 255, 7, 7, 7, 7};  // bottom row
    EXPECT_EQ(pixels, expected);

    // A translucent image blends over the buffer.
    std::array<std::uint8_t, 4> pixel{0, 0, 200, 255};
    CGContextRef blend = rgbaContext(pixel.data(), 1, 1);
    // Source-over with alpha 128 keeps 127/255 of the destination. Red is 100 + 0 = 100, blue is
    // 200 * 127/255 ≈ 99.6, and alpha is 128 + 255 * 127/255 = 255.
    CGContextDrawImage(*blend, CGRectMake(0, 0, 1, 1), *solidImage(2, 2, {100, 0, 0, 128}));
    EXPECT_NEAR(pixel[0], 100, 1);
    EXPECT_NEAR(pixel[2], 99, 1);
    EXPECT_EQ(pixel[3], 255);
}

TEST(CGBitmapContext, LayoutsOtherThanPremultipliedRGBAAreRefused) {
    std::array<std::uint8_t, 64> buffer{};
    const CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    // The one accepted layout: premultiplied alpha last, in 32-bit big-endian words.
    const CGBitmapInfo rgba = kCGImageAlphaPremultipliedLast | kCGBitmapByteOrder32Big;
    const struct {
        const char* name;
        void* data;
        std::size_t width, bitsPerComponent, bytesPerRow;
        CGBitmapInfo info;
        bool made;
    } cases[] = {
        {"RGBA, big-endian", buffer.data(), 2, 8, 8, rgba, true},
        {"RGBA, default order", buffer.data(), 2, 8, 8, kCGImageAlphaPremultipliedLast, true},
        {"rows with padding", buffer.data(), 2, 8, 12, rgba, true},
        {"alpha first", buffer.data(), 2, 8, 8, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Big,
         false},
        {"no alpha", buffer.data(), 2, 8, 8, kCGImageAlphaNone, false},
        {"little-endian", buffer.data(), 2, 8, 8, kCGImageAlphaPremultipliedLast | kCGBitmapByteOrder32Little,
         false},
        {"16 bits a component", buffer.data(), 2, 16, 16, rgba, false},
        {"rows too short", buffer.data(), 2, 8, 7, rgba, false},
        {"no width", buffer.data(), 0, 8, 8, rgba, false},
        {"no buffer", nullptr, 2, 8, 8, rgba, false},
    };
    for (const auto& c : cases) {
        // Every case is 2 rows high over a 64-byte buffer. bytesPerRow 7 is below 4 * 2 = 8 and is
        // refused, while 12 adds padding within the buffer and is accepted.
        const CGContextRef context =
            CGBitmapContextCreate(c.data, c.width, 2, c.bitsPerComponent, c.bytesPerRow, rgb, c.info);
        EXPECT_EQ(context != nullptr, c.made) << c.name;
    }
    // A null colour space is refused even with the accepted layout.
    EXPECT_EQ(CGBitmapContextCreate(buffer.data(), 2, 2, 8, 8, nullptr, rgba), nullptr) << "no colour space";
}

}  // namespace
