// The preference framework's table cell: one row of a settings page, drawn by its
// specifier's cell type (a group's heading, a switch, a slider, a choice with its chosen
// title, a text field, a button, an item of a choice with its check mark), after the
// specifier's icon when it has one. The page gives the cell the value it shows, and to the
// last row of a group that group's footer, which the cell draws below its body on the
// table's background; a settings bundle may name a subclass of its own for a row.
#pragma once

#include "preferences/PreferenceFiles.h"
#include "uikit/UITableViewCell.h"

#include <cstdint>
#include <optional>
#include <string>

class PSSpecifier;

// The value a slider row takes when its knob is moved to `requested`: within the specifier's
// "min" and "max" (0 and 1 when it gives none) and, when it "isSegmented", on the nearest of
// its "segmentCount" steps.
double sliderValue(const PSSpecifier& specifier, double requested);

class PSTableCell : public UITableViewCell {
public:
    static constexpr const char* className = "PSTableCell";
    using Super = UITableViewCell;

    // The height of a row whose specifier gives none, and of a group's heading.
    static constexpr double kRowHeight = 44;
    static constexpr double kGroupHeight = 40;

    PSTableCell(std::int64_t style, std::optional<std::string> reuseIdentifier)
        : UITableViewCell(style, std::move(reuseIdentifier)) {}

    // initWithStyle:reuseIdentifier:specifier: (the style and identifier were given when the
    // cell was made).
    virtual Ref<PSTableCell> initWithStyleReuseIdentifierSpecifier(std::int64_t style,
                                                                   const std::optional<std::string>& reuseIdentifier,
                                                                   const Ref<PSSpecifier>& specifier);

    Ref<PSSpecifier> specifier() const { return specifier_; }

    // What the row shows as its value; for an item of a choice, YES when it is the chosen one.
    const std::optional<platform::PreferenceValue>& value() const { return value_; }
    void setValue(std::optional<platform::PreferenceValue> value) { value_ = std::move(value); }
    // The value in words as the row shows it: a switch "YES" or "NO", a choice the chosen
    // title, an item "checked"; none when it shows no value.
    std::optional<std::string> valueText() const;

    // The footer text below the row; none for a row that does not end a group with one.
    const std::optional<std::string>& footerText() const { return footerText_; }
    void setFooterText(std::optional<std::string> text);
    // The height a footer adds below a row of the width: its lines, wrapped, and a margin.
    static double footerHeight(const std::string& text, double width);

    void drawContent(cairo_t* context) const override;

private:
    // The row itself, above its footer.
    CGRect bodyRect() const;
    void drawFooter(cairo_t* context, CGRect body) const;

    Ref<PSSpecifier> specifier_;
    std::optional<platform::PreferenceValue> value_;
    std::optional<std::string> footerText_;
    // The cell's colour, painted under its body only while a footer stands below it.
    Ref<UIColor> bodyColor_;
};
