// Drawing helpers shared by the views that draw content of their own and by the renderer.
#pragma once

#include "core/Geometry.h"

#include <cstdint>
#include <string>

#include <cairo.h>

class UIColor;
class UIImage;

namespace drawing {

void setColor(cairo_t* context, const UIColor& color);
// A rectangle with rounded corners (radius clamped to half the shorter side) as the path.
void roundedRectanglePath(cairo_t* context, CGRect rect, double radius);
// An image into a rectangle by the view content mode (scale to fill, aspect fit, aspect fill).
// Drawn smaller than it is, each pixel drawn is the average of all of the image under it; the
// image's edges extend outwards rather than fading into transparency.
void drawImage(cairo_t* context, const UIImage& image, CGRect rect, std::int64_t contentMode);
// Every piece of text drawn goes through these two: cairo takes only valid UTF-8 and stops
// drawing for good on anything else, while text read from files may hold any bytes (each
// invalid one is drawn as U+FFFD).
cairo_text_extents_t textExtents(cairo_t* context, const std::string& text);
void showText(cairo_t* context, const std::string& text);
// One line of text, vertically centred, aligned left, centre or right (NSTextAlignment);
// black when no colour is given.
void drawText(cairo_t* context, const std::string& text, CGRect rect, double fontSize,
              const UIColor* color, std::int64_t alignment);

}  // namespace drawing
