/*
 * Lets one text view per window take the keyboard and draws its text. becomeFirstResponder finds
 * the window's current responder by a tree walk and resigns it. drawContent wraps the text inside
 * an inset, clips to the bounds and, while the view is first responder, draws a caret after the
 * last line.
 */
#include "uikit/UITextView.h"

#include "runtime/Process.h"
#include "uikit/Drawing.h"
#include "uikit/TextLines.h"
#include "uikit/UIColor.h"
#include "uikit/UIWindow.h"

namespace {

// Gap between each edge of the bounds and the text; the wrap width loses it twice.
constexpr double kInset = 5;
// Line pitch as a multiple of the font size: a 12-point font gives 15-point lines.
constexpr double kLineSpacing = 1.25;

}  // namespace

// Depth first, each view before its subviews in order; the first match found is returned.
Ref<UITextView> firstResponderTextView(const Ref<UIView>& root) {
    if (!root) return nullptr;
    if (auto textView = std::dynamic_pointer_cast<UITextView>(root); textView && textView->isFirstResponder())
        return textView;
    for (const Ref<UIView>& subview : root->subviews())
        if (auto found = firstResponderTextView(subview)) return found;
    return nullptr;
}

void UITextView::awakeInProcess() { setBackgroundColor(UIColor::whiteColor(process())); }

bool UITextView::becomeFirstResponder() {
    const Ref<UIWindow> window = this->window();
    if (!window) return false;
    // Resigning the other view first keeps one responder per window; the view itself is skipped,
    // so calling this twice keeps it first.
    if (auto current = firstResponderTextView(window); current && current.get() != this)
        current->resignFirstResponder();
    firstResponder_ = true;
    return true;
}

bool UITextView::resignFirstResponder() {
    firstResponder_ = false;
    return true;
}

double UITextView::fontSize() const { return font_ ? font_->pointSize : kDefaultFontSize; }

void UITextView::drawContent(cairo_t* context) const {
    const CGRect b = bounds();
    const double size = fontSize();
    const auto lines = drawing::wrapText(text_, b.size.width - 2 * kInset, size, false);
    cairo_save(context);
    cairo_rectangle(context, b.origin.x, b.origin.y, b.size.width, b.size.height);
    cairo_clip(context);
    drawing::drawLines(context, lines, b.origin.x + kInset, b.origin.y + kInset, b.size.width - 2 * kInset,
                       size * kLineSpacing, size, false, false, nullptr);
    if (firstResponder_) {
        // The caret after the last line.
        cairo_select_font_face(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(context, size);
        const cairo_text_extents_t extents = drawing::textExtents(context, lines.empty() ? "" : lines.back());
        // Top of the last line: at 12 points with three lines, 5 + 2 × 15 = 35 below the bounds'
        // top. An empty text puts the caret on the first line.
        const double lineTop = b.origin.y + kInset + (lines.empty() ? 0 : lines.size() - 1) * size * kLineSpacing;
        cairo_set_source_rgb(context, 0.0, 0.48, 1.0);
        cairo_rectangle(context, b.origin.x + kInset + extents.x_advance + 1, lineTop, 2, size * kLineSpacing);
        cairo_fill(context);
    }
    cairo_restore(context);
}
