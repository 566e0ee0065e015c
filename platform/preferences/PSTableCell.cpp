/*
 * Draws one settings row with cairo and works out the value text it shows. `drawContent` uses the
 * specifier's cell type to pick a layout, and calls `valueText` to turn `value_` into words. The
 * free helpers paint the heading, switch, slider and glyphs. When a footer is set, `setFooterText`
 * moves the cell's background colour into `bodyColor_`. `bodyRect` then takes the footer's height
 * off the bounds, and `drawContent` paints `bodyColor_` over the body only, so the footer sits on
 * whatever is behind the cell. `sliderValue` is the snapping rule for a slider, kept apart from
 * drawing.
 */
#include "preferences/PSTableCell.h"

#include "preferences/PSSpecifier.h"
#include "runtime/Process.h"
#include "uikit/Drawing.h"
#include "uikit/TextLines.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr double kInset = 15;
constexpr double kTitleSize = 17;
constexpr double kHeadingSize = 13;
constexpr double kSwitchWidth = 51, kSwitchHeight = 31;
constexpr double kChevronWidth = 20;
constexpr double kIconSize = 29;
constexpr double kFooterSize = 13, kFooterLineHeight = 16, kFooterTop = 7, kFooterBottom = 5;

struct Tint {
    double red, green, blue;
};
constexpr Tint kBlue{0.0, 0.48, 1.0};
constexpr Tint kGrey{0.56, 0.56, 0.58};
constexpr Tint kGreen{0.30, 0.85, 0.39};

void fill(cairo_t* cr, const Tint& tint) { cairo_set_source_rgb(cr, tint.red, tint.green, tint.blue); }

// Wraps the tint in an opaque UIColor, since the drawing helper takes a colour object rather than
// raw components.
void text(cairo_t* cr, const std::string& words, CGRect rect, double size, const Tint& tint,
          std::int64_t alignment) {
    const UIColor color(tint.red, tint.green, tint.blue, 1);
    drawing::drawText(cr, words, rect, size, &color, alignment);
}

std::string upperCase(std::string words) {
    // Each byte goes through unsigned char because std::toupper requires a value representable as
    // unsigned char; a plain negative char would be undefined.
    std::transform(words.begin(), words.end(), words.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return words;
}

bool isOn(const std::optional<platform::PreferenceValue>& value) {
    // An absent value counts as off, so a switch with no stored value reads "NO".
    return value && platform::boolValueOf(*value);
}

void drawSwitch(cairo_t* cr, CGRect b, bool on) {
    // The pill sits against the right inset and is centred vertically; in a 44-point row it starts
    // at y = (44 - 31) / 2 = 6.5.
    const CGRect pill = CGRectMake(b.size.width - kInset - kSwitchWidth, (b.size.height - kSwitchHeight) / 2,
                                   kSwitchWidth, kSwitchHeight);
    drawing::roundedRectanglePath(cr, pill, kSwitchHeight / 2);
    fill(cr, on ? kGreen : Tint{0.9, 0.9, 0.92});
    cairo_fill(cr);
    const double radius = kSwitchHeight / 2 - 2;
    // The knob has radius 13.5 and leaves 2 points to the pill's edge, so "on" puts its centre
    // 15.5 points in from the right end and "off" 15.5 points in from the left.
    const double knobX = on ? CGRectGetMaxX(pill) - 2 - radius : pill.origin.x + 2 + radius;
    cairo_arc(cr, knobX, CGRectGetMidY(pill), radius, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

constexpr double kKnobRadius = 13;

void drawSlider(cairo_t* cr, CGRect b, double trackLeft, double fraction) {
    // The knob's centre stays on the track, the knob itself inside the row.
    const double left = trackLeft + kKnobRadius, right = b.size.width - kInset - kKnobRadius;
    const double middle = b.size.height / 2;
    // A NaN or infinite fraction, for example from an unset range, draws the knob at the left end,
    // and any other fraction is kept within 0…1. For example, 0.25 on a track from 50 to 250 puts
    // the knob at 100.
    fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0;
    const double knob = left + (right - left) * fraction;
    // The track is drawn in two strokes: blue from the left end to the knob, then light grey from
    // the knob to the right end.
    cairo_set_line_width(cr, 2);
    fill(cr, kBlue);
    cairo_move_to(cr, left, middle);
    cairo_line_to(cr, knob, middle);
    cairo_stroke(cr);
    fill(cr, Tint{0.72, 0.72, 0.74});
    cairo_move_to(cr, knob, middle);
    cairo_line_to(cr, right, middle);
    cairo_stroke(cr);
    cairo_arc(cr, knob, middle, kKnobRadius, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // fill_preserve keeps the circle path so the faint outline can be stroked over the same shape.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
}

}  // namespace

namespace {

double sliderMinimum(const PSSpecifier& specifier) { return specifier.properties().doubleValue("min"); }

double sliderMaximum(const PSSpecifier& specifier) {
    // A missing "max" means 1, while a missing "min" is whatever doubleValue gives for an absent
    // key.
    return specifier.properties().contains("max") ? specifier.properties().doubleValue("max") : 1;
}

}  // namespace

double sliderValue(const PSSpecifier& specifier, double requested) {
    // The maximum is raised to the minimum when it is smaller, so the clamp below never gets an
    // inverted range; with min 5 and max 2 every request gives 5.
    const double low = sliderMinimum(specifier), high = std::max(low, sliderMaximum(specifier));
    double value = std::clamp(requested, low, high);
    const long long segments = specifier.properties().integerValue("segmentCount");
    if (specifier.properties().boolValue("isSegmented") && segments > 0 && high > low) {
        const double step = (high - low) / static_cast<double>(segments);
        // Snaps to the nearest step from the minimum. With min 0, max 10 and segmentCount 4, the
        // step is 2.5, so a request of 6.5 becomes round(2.6) × 2.5 = 7.5.
        value = low + std::round((value - low) / step) * step;
    }
    return value;
}

Ref<PSTableCell> PSTableCell::initWithStyleReuseIdentifierSpecifier(std::int64_t, const std::optional<std::string>&,
                                                                    const Ref<PSSpecifier>& specifier) {
    specifier_ = specifier;
    // Only non-group rows get a white background; a group heading, and a cell without a specifier,
    // keep whatever background they had.
    if (!specifier_ || specifier_->cellType() != PSGroupCell) setBackgroundColor(UIColor::whiteColor(process()));
    return ref<PSTableCell>();
}

void PSTableCell::setFooterText(std::optional<std::string> text) {
    footerText_ = std::move(text);
    // The background is moved into `bodyColor_` and cleared, so the footer area shows what lies
    // behind the cell. A later call finds no background and keeps the colour saved the first time.
    if (footerText_ && backgroundColor()) {
        bodyColor_ = backgroundColor();
        setBackgroundColor(nullptr);
    }
}

double PSTableCell::footerHeight(const std::string& text, double width) {
    // Wraps to the width inside both insets. Two wrapped lines give 7 + 2 × 16 + 5 = 44 points.
    const auto lines = drawing::wrapText(text, std::max(0.0, width - 2 * kInset), kFooterSize, false);
    return kFooterTop + static_cast<double>(lines.size()) * kFooterLineHeight + kFooterBottom;
}

CGRect PSTableCell::bodyRect() const {
    CGRect body = bounds();
    // The body is the bounds minus the footer's height, never below zero, so drawing helpers given
    // this rect stay above the footer.
    if (footerText_) body.size.height = std::max(0.0, body.size.height - footerHeight(*footerText_, body.size.width));
    return body;
}

void PSTableCell::drawFooter(cairo_t* cr, CGRect body) const {
    const UIColor grey(kGrey.red, kGrey.green, kGrey.blue, 1);
    // Lines start kFooterTop below the body's bottom edge, are indented by kInset and are spaced
    // kFooterLineHeight apart, in grey.
    drawing::drawLines(cr, drawing::wrapText(*footerText_, body.size.width - 2 * kInset, kFooterSize, false), kInset,
                       CGRectGetMaxY(body) + kFooterTop, body.size.width - 2 * kInset, kFooterLineHeight, kFooterSize,
                       false, false, &grey);
}

std::optional<std::string> PSTableCell::valueText() const {
    if (!specifier_) return std::nullopt;
    switch (specifier_->cellType()) {
    case PSGroupCell:
    case PSButtonCell:
    case PSLinkCell: return std::nullopt;
    // An item of a choice reports "checked" only when its value is truthy. drawContent tests only
    // for presence, so the word itself is never drawn.
    case PSListItemCell: return isOn(value_) ? std::optional<std::string>("checked") : std::nullopt;
    case PSSwitchCell: return isOn(value_) ? "YES" : "NO";
    case PSLinkListCell:
        // Only a string value is looked up among the specifier's titles; a number or boolean
        // stored for a choice shows nothing.
        if (const std::string* chosen = value_ ? std::get_if<std::string>(&*value_) : nullptr)
            return specifier_->titleForValue(*chosen);
        return std::nullopt;
    default: return value_ ? std::optional<std::string>(platform::describePreferenceValue(*value_)) : std::nullopt;
    }
}

void PSTableCell::drawContent(cairo_t* cr) const {
    if (!specifier_) return;
    const CGRect b = bodyRect();
    const std::int64_t type = specifier_->cellType();
    const std::string& title = specifier_->name();
    // Every exit below goes through cairo_restore, so the caller's source, line width and path
    // state come back unchanged, including after the early return for a group.
    cairo_save(cr);
    if (bodyColor_) {
        drawing::setColor(cr, *bodyColor_);
        cairo_rectangle(cr, 0, 0, b.size.width, b.size.height);
        cairo_fill(cr);
    }
    if (footerText_) drawFooter(cr, b);
    if (type == PSGroupCell) {
        // A group's heading is upper-cased and drawn in an 18-point-high strip ending 6 points
        // above the body's bottom, so it sits just over the first row of the group.
        text(cr, upperCase(title), CGRectMake(kInset, b.size.height - 24, b.size.width - 2 * kInset, 18), kHeadingSize,
             kGrey, NSTextAlignmentLeft);
        cairo_restore(cr);
        return;
    }
    double titleLeft = kInset;
    if (const Ref<UIImage>& icon = specifier_->icon()) {
        drawing::drawImage(cr, *icon, CGRectMake(kInset, (b.size.height - kIconSize) / 2, kIconSize, kIconSize),
                           UIViewContentModeScaleAspectFit);
        // An icon pushes the title and the separator right by the icon width plus one inset, so
        // the title starts at 15 + 29 + 15 = 59.
        titleLeft += kIconSize + kInset;
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
    // A faint half-point separator runs along the bottom of the body from the title's left edge to
    // the right edge.
    cairo_rectangle(cr, titleLeft, b.size.height - 0.5, b.size.width - titleLeft, 0.5);
    cairo_fill(cr);
    // The title takes the left half and the value the right half less the inset. In a 320-wide row
    // without an icon, these are 15…160 and 160…305.
    const CGRect titleRect = CGRectMake(titleLeft, 0, b.size.width / 2 - titleLeft, b.size.height);
    const CGRect valueRect = CGRectMake(b.size.width / 2, 0, b.size.width / 2 - kInset, b.size.height);
    const auto shown = valueText();
    switch (type) {
    case PSButtonCell: text(cr, title, titleRect, kTitleSize, kBlue, NSTextAlignmentLeft); break;
    case PSSwitchCell:
        text(cr, title, titleRect, kTitleSize, {0, 0, 0}, NSTextAlignmentLeft);
        // The switch reads its state from the "YES"/"NO" text rather than from the value directly,
        // so it follows the same rule as valueText.
        drawSwitch(cr, b, shown == "YES");
        break;
    case PSSliderCell: {
        const double low = sliderMinimum(*specifier_), high = sliderMaximum(*specifier_);
        // A slider without a title uses the whole row width; with a title, its track starts at the
        // middle of the row.
        const double left = title.empty() ? kInset : b.size.width / 2;
        if (!title.empty()) text(cr, title, titleRect, kTitleSize, {0, 0, 0}, NSTextAlignmentLeft);
        const double current = value_ ? platform::doubleValueOf(*value_) : 0;
        // The value becomes a fraction of the specifier's range. With min 0, max 10 and value 5,
        // the knob sits halfway; an empty or inverted range shows the knob at the left.
        drawSlider(cr, b, left, high > low ? (current - low) / (high - low) : 0);
        break;
    }
    case PSLinkCell:
    case PSLinkListCell: {
        text(cr, title, titleRect, kTitleSize, {0, 0, 0}, NSTextAlignmentLeft);
        CGRect beside = valueRect;
        // The value text gives up kChevronWidth on its right so it does not run into the
        // right-pointing angle glyph drawn in the last 10 points before the inset.
        beside.size.width -= kChevronWidth;
        if (shown) text(cr, *shown, beside, kTitleSize, kGrey, NSTextAlignmentRight);
        text(cr, "\u203A", CGRectMake(b.size.width - kInset - 10, 0, 10, b.size.height), 22, kGrey,
             NSTextAlignmentRight);
        break;
    }
    case PSListItemCell:
        text(cr, title, titleRect, kTitleSize, {0, 0, 0}, NSTextAlignmentLeft);
        if (shown) text(cr, "\u2713", valueRect, kTitleSize, kBlue, NSTextAlignmentRight);
        break;
    case PSEditTextCell: {
        text(cr, title, titleRect, kTitleSize, {0, 0, 0}, NSTextAlignmentLeft);
        // An absent or empty value shows the "placeholder" property in a lighter grey; when there
        // is none, an empty string is drawn.
        const bool empty = !shown || shown->empty();
        const std::string placeholder = specifier_->propertyString("placeholder").value_or("");
        text(cr, empty ? placeholder : *shown, valueRect, kTitleSize, empty ? Tint{0.78, 0.78, 0.8} : Tint{0, 0, 0},
             NSTextAlignmentLeft);
        break;
    }
    default:
        text(cr, title, titleRect, kTitleSize, {0, 0, 0}, NSTextAlignmentLeft);
        if (shown) text(cr, *shown, valueRect, kTitleSize, kGrey, NSTextAlignmentRight);
        break;
    }
    cairo_restore(cr);
}
