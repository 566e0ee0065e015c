// The preference framework's table cell: one row of a settings page, drawn by its
// specifier's cell type (a group's heading, a switch, a slider, a choice with its chosen
// title, a text field, a button, an item of a choice with its check mark). The page gives the
// cell the value it shows; a settings bundle may name a subclass of its own for a row.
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

    void drawContent(cairo_t* context) const override;

private:
    Ref<PSSpecifier> specifier_;
    std::optional<platform::PreferenceValue> value_;
};
