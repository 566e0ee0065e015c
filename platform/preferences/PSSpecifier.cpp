/*
 * Maps cell type names to their enum values and back through a single table, and keeps a choice's
 * values and titles as aligned pairs.
 */
#include "preferences/PSSpecifier.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Both lookups scan this table in order and return the first match.
constexpr std::array<std::pair<const char*, std::int64_t>, 10> kCellTypes{{
    {"PSGroupCell", PSGroupCell},
    {"PSLinkCell", PSLinkCell},
    {"PSLinkListCell", PSLinkListCell},
    {"PSListItemCell", PSListItemCell},
    {"PSTitleValueCell", PSTitleValueCell},
    {"PSSliderCell", PSSliderCell},
    {"PSSwitchCell", PSSwitchCell},
    {"PSStaticTextCell", PSStaticTextCell},
    {"PSEditTextCell", PSEditTextCell},
    {"PSButtonCell", PSButtonCell},
}};

}  // namespace

std::optional<std::int64_t> cellTypeNamed(const std::string& name) {
    for (const auto& [known, type] : kCellTypes)
        if (name == known) return type;
    return std::nullopt;
}

std::string cellTypeName(std::int64_t cellType) {
    for (const auto& [name, type] : kCellTypes)
        if (type == cellType) return name;
    // Unknown types get "PSTableCell", which then also serves as their reuse identifier.
    return "PSTableCell";
}

void PSSpecifier::setValuesTitles(std::vector<std::string> values, std::vector<std::string> titles) {
    // Both lists are trimmed to the shorter length, so 3 values and 2 titles keep 2 pairs. This
    // keeps every index valid in both lists.
    const std::size_t pairs = std::min(values.size(), titles.size());
    values.resize(pairs);
    titles.resize(pairs);
    values_ = std::move(values);
    titles_ = std::move(titles);
}

std::optional<std::string> PSSpecifier::titleForValue(const std::string& value) const {
    // Among duplicate values the first one wins, and its index picks the matching title.
    auto it = std::find(values_.begin(), values_.end(), value);
    if (it == values_.end()) return std::nullopt;
    return titles_[static_cast<std::size_t>(it - values_.begin())];
}
