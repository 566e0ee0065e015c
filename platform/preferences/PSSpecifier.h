// Specifiers: the rows of a settings page, each made from one entry of a specifier list (a
// property list whose "items" are dictionaries) or by code. A specifier has a name (its
// label), a cell type, the entry's keys as its properties ("key", "defaults", "default",
// "action", "detail", "cellClass", "image", "footerText", ...), a target that its actions and
// data sources go to, for a choice the titles and values offered, and the icon its row shows
// before the name, if any.
#pragma once

#include "core/PropertyList.h"
#include "runtime/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum PSCellType : std::int64_t {
    PSGroupCell = 0,
    PSLinkCell = 1,
    PSLinkListCell = 2,
    PSListItemCell = 3,
    PSTitleValueCell = 4,
    PSSliderCell = 5,
    PSSwitchCell = 6,
    PSStaticTextCell = 7,
    PSEditTextCell = 8,
    PSButtonCell = 13,
};

// The cell type a specifier list names ("PSSwitchCell"); none for a name the framework lacks.
std::optional<std::int64_t> cellTypeNamed(const std::string& name);
// The name of a cell type, the framework's own ("PSSwitchCell").
std::string cellTypeName(std::int64_t cellType);

class UIImage;

class PSSpecifier : public NSObject {
public:
    static constexpr const char* className = "PSSpecifier";
    using Super = NSObject;

    // preferenceSpecifierNamed:target:set:get:detail:cell:edit: with the entry's properties.
    PSSpecifier(std::string name, std::int64_t cellType, platform::PlistDictionary properties)
        : name_(std::move(name)), cellType_(cellType), properties_(std::move(properties)) {}

    const std::string& name() const { return name_; }
    std::int64_t cellType() const { return cellType_; }
    const platform::PlistDictionary& properties() const { return properties_; }
    // A string property; none when absent or not a string.
    std::optional<std::string> propertyString(const std::string& key) const {
        return properties_.stringValue(key);
    }

    // Not retained: the page that loaded the specifier owns it.
    Ref<NSObject> target() const { return target_.lock(); }
    void setTarget(const Ref<NSObject>& target) { target_ = target; }

    // A choice's titles and values, pair by pair.
    const std::vector<std::string>& titles() const { return titles_; }
    const std::vector<std::string>& values() const { return values_; }
    void setValuesTitles(std::vector<std::string> values, std::vector<std::string> titles);
    // The title shown for a value; none when the value is not offered.
    std::optional<std::string> titleForValue(const std::string& value) const;

    // The "iconImage" property.
    const Ref<UIImage>& icon() const { return icon_; }
    void setIcon(Ref<UIImage> icon) { icon_ = std::move(icon); }

private:
    std::string name_;
    std::int64_t cellType_;
    platform::PlistDictionary properties_;
    WeakRef<NSObject> target_;
    std::vector<std::string> titles_;
    std::vector<std::string> values_;
    Ref<UIImage> icon_;
};
