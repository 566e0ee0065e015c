// Text broken into lines for views that show more than one line (alerts, text views): line
// feeds end lines, and words move to the next line where a line would grow wider than the
// width. A word wider than the width stands alone on its line.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

class UIColor;

namespace drawing {

std::vector<std::string> wrapText(const std::string& text, double width, double fontSize, bool bold);

// Draws lines top down from (x, top), each `lineHeight` high, left-aligned or centred on the
// width; black when no colour is given.
void drawLines(cairo_t* context, const std::vector<std::string>& lines, double x, double top,
               double width, double lineHeight, double fontSize, bool bold, bool centred,
               const UIColor* color);

}  // namespace drawing
