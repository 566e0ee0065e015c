// Text read from files may hold any bytes: drawing it never puts cairo into its error state
// (after which nothing more would be drawn), and an initial is a whole character.
#include "springboard/IconArt.h"
#include "uikit/CairoOwners.h"
#include "uikit/Drawing.h"
#include "uikit/TextLines.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using namespace std::string_literals;

TEST(TextDrawing, AnyBytesDrawWithoutBreakingTheContext) {
    // The inputs are a lone Latin-1 byte, two bytes never valid in UTF-8, an embedded NUL kept by
    // the s literal, a truncated UTF-8 sequence, and plain ASCII.
    for (const std::string& text : {"Caf\xE9"s, "\xFF\xFE"s, "a\0b"s, "\xE2\x9C"s, "plain"s}) {
        const drawing::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100));
        const drawing::CairoContext context(cairo_create(surface.get()));
        cairo_t* cr = context.get();
        drawing::drawText(cr, text, {{0, 0}, {200, 30}}, 17, nullptr, 0);
        // Both the single-line path and the wrapped path draw into one context, so a failure in
        // either sets the status checked below.
        drawing::drawLines(cr, drawing::wrapText(text, 200, 13, false), 0, 40, 200, 17, 13, false, true, nullptr);
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << text;
    }
}

TEST(TextDrawing, AnIconShowsTheWholeFirstCharacterOfTheName) {
    // The name begins with a two-byte UTF-8 character, so the initial must take both bytes.
    const drawing::CairoSurface icon = springboard::drawAppIcon("com.example.mail", "\u00C9mile", 60);
    cairo_surface_flush(icon.get());
    const unsigned char* data = cairo_image_surface_get_data(icon.get());
    const int stride = cairo_image_surface_get_stride(icon.get());
    int white = 0;
    for (int y = 0; y < cairo_image_surface_get_height(icon.get()); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(icon.get()); ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, data + y * stride + 4 * x, sizeof pixel);
            // Counts fully opaque white pixels; more than 20 means the initial was drawn.
            if (pixel == 0xFFFFFFFF) ++white;
        }
    EXPECT_GT(white, 20) << "the white initial";
}

}  // namespace
