/*
 * Derives a stable colour for each bundle identifier and paints an icon from it.
 * colorForApplication hashes the identifier into a hue and converts it from HSV to RGB at fixed
 * saturation and value. drawAppIcon fills a rounded square with a gradient of that colour and
 * centres the name's first character in white. appIconImage wraps the surface as a UIImage.
 */
#include "springboard/IconArt.h"

#include "foundation/UTF8.h"
#include "uikit/Drawing.h"
#include "uikit/UIImage.h"

#include <cmath>
#include <functional>

namespace springboard {

AppColor colorForApplication(const std::string& bundleIdentifier) {
    if (bundleIdentifier.empty()) return {0.62, 0.62, 0.65};
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : bundleIdentifier) hash = (hash ^ c) * 16777619u;
    // The hash picks a hue in degrees (0–359), divided into six 60-degree sectors, giving 0 up to
    // just under 6.
    const double hue = (hash % 360) / 60.0;
    // Standard HSV-to-RGB with saturation 0.55 and value 0.82: c is the chroma, and x is the
    // second component, which rises and falls within each sector.
    const double s = 0.55, v = 0.82, c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2) - 1));
    double r = 0, g = 0, b = 0;
    // The integer sector chooses which two channels carry c and x. For example, hash % 360 = 90
    // gives hue 1.5, sector 1, c = 0.451, x = 0.2255, m = 0.369, so the colour is about (0.59,
    // 0.82, 0.37).
    switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    const double m = v - c;
    return {r + m, g + m, b + m};
}

drawing::CairoSurface drawAppIcon(const std::string& bundleIdentifier, const std::string& name,
                                  double pixels) {
    const int size = static_cast<int>(std::lround(pixels));
    drawing::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    const drawing::CairoContext context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    const AppColor color = colorForApplication(bundleIdentifier);
    const drawing::CairoPattern gradient(cairo_pattern_create_linear(0, 0, 0, size));
    // The top stop is 0.12 lighter, capped at 1, and the bottom stop is 15% darker, shading the
    // icon from top to bottom.
    cairo_pattern_add_color_stop_rgb(gradient.get(), 0, std::min(1.0, color.red + 0.12),
                                     std::min(1.0, color.green + 0.12), std::min(1.0, color.blue + 0.12));
    cairo_pattern_add_color_stop_rgb(gradient.get(), 1, color.red * 0.85, color.green * 0.85, color.blue * 0.85);
    // The corner radius is 22.5% of the side, so the shape keeps its proportions at every size.
    drawing::roundedRectanglePath(cr, {{0, 0}, {pixels, pixels}}, pixels * 0.225);
    cairo_set_source(cr, gradient.get());
    cairo_fill(cr);
    // An empty name leaves the tile without a letter.
    if (!name.empty()) {
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, pixels * 0.5);
        const std::string initial = platform::firstCharacter(name);
        const cairo_text_extents_t extents = drawing::textExtents(cr, initial);
        // The bearings are subtracted so that the glyph's ink, not its origin, is centred in the
        // square.
        cairo_move_to(cr, (pixels - extents.width) / 2 - extents.x_bearing,
                      (pixels - extents.height) / 2 - extents.y_bearing);
        cairo_set_source_rgb(cr, 1, 1, 1);
        drawing::showText(cr, initial);
    }
    return surface;
}

Ref<UIImage> appIconImage(platform::Process& process, const std::string& bundleIdentifier,
                          const std::string& name, double pixels) {
    return UIImage::imageWithSurface(process, drawAppIcon(bundleIdentifier, name, pixels), "icon:" + bundleIdentifier);
}

}  // namespace springboard
