/*
 * Breaks text into lines that fit a width and draws such lines. wrapText measures with the same
 * font choice that drawLines sets, so lines wrapped and drawn at the same size and weight fit as
 * measured.
 */
#include "uikit/TextLines.h"

#include "uikit/CairoOwners.h"
#include "uikit/Drawing.h"
#include "uikit/UIColor.h"

#include <sstream>

namespace drawing {

namespace {

void selectFont(cairo_t* context, double fontSize, bool bold) {
    cairo_select_font_face(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, fontSize);
}

double advance(cairo_t* context, const std::string& text) { return textExtents(context, text).x_advance; }

}  // namespace

std::vector<std::string> wrapText(const std::string& text, double width, double fontSize, bool bold) {
    // Measured on a scratch surface: the widths do not depend on where the text is drawn.
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    const CairoContext context(cairo_create(surface.get()));
    selectFont(context.get(), fontSize, bold);

    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    // Each line feed starts a paragraph; empty text yields no lines, and an empty paragraph yields
    // one empty line.
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        std::istringstream words(paragraph);
        std::string line;
        // Runs of spaces and tabs collapse into single spaces between words.
        for (std::string word; words >> word;) {
            const std::string longer = line.empty() ? word : line + " " + word;
            // Greedy: a word joins the line unless the line already has words and would then be
            // wider than width, so a lone word wider than width still gets its own line, unbroken.
            if (!line.empty() && advance(context.get(), longer) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    // getline drops a final empty line that a closing line feed starts.
    if (!text.empty() && text.back() == '\n') lines.emplace_back();
    return lines;
}

void drawLines(cairo_t* context, const std::vector<std::string>& lines, double x, double top,
               double width, double lineHeight, double fontSize, bool bold, bool centred,
               const UIColor* color) {
    cairo_save(context);
    selectFont(context, fontSize, bold);
    if (color) cairo_set_source_rgba(context, color->red, color->green, color->blue, color->alpha);
    else cairo_set_source_rgb(context, 0, 0, 0);
    cairo_font_extents_t font;
    cairo_font_extents(context, &font);
    double y = top;
    for (const std::string& line : lines) {
        const double left = centred ? x + (width - advance(context, line)) / 2 : x;
        // The baseline centres the font's ascent and descent in each line: lineHeight 20, ascent
        // 12, descent 4 puts it 14 below the line's top.
        cairo_move_to(context, left, y + (lineHeight + font.ascent - font.descent) / 2);
        showText(context, line);
        y += lineHeight;
    }
    cairo_restore(context);
}

}  // namespace drawing
