/*
 * Builds a choice's page from the titles and values of the specifier that opened it, and routes
 * the item rows through the parent page. An item reads YES when its value equals the choice's
 * current value in string form. A tap on an item writes its value under the choice's specifier
 * through the parent, then reloads this page. Rows of any other type defer to PSListController.
 */
#include "preferences/PSListItemsController.h"

#include "preferences/PSSpecifier.h"
#include "runtime/Process.h"

namespace {

constexpr const char* kItemValueKey = "value";

bool isItem(const Ref<PSSpecifier>& specifier) { return specifier && specifier->cellType() == PSListItemCell; }

}  // namespace

std::vector<Ref<PSSpecifier>> PSListItemsController::specifiers() {
    const Ref<PSSpecifier> choice = specifier();
    // The rows are built only when the list is still empty. Without an opening choice the list
    // stays empty.
    if (!_specifiers.empty() || !choice) return _specifiers;
    _specifiers.push_back(process().make<PSSpecifier>("", PSGroupCell, platform::PlistDictionary()));
    // setValuesTitles, the only setter shown, trims both lists to the same length, so values()[i]
    // exists for every title.
    for (std::size_t i = 0; i < choice->titles().size(); ++i)
        _specifiers.push_back(makeItem(choice->titles()[i], choice->values()[i]));
    return _specifiers;
}

Ref<PSSpecifier> PSListItemsController::makeItem(const std::string& title, const std::string& value) {
    platform::PlistDictionary properties;
    properties.setString(kItemValueKey, value);
    auto item = process().make<PSSpecifier>(title, PSListItemCell, std::move(properties));
    item->setTarget(ref<NSObject>());
    return item;
}

std::optional<std::string> PSListItemsController::currentValue() {
    const Ref<PSListController> owner = parentController();
    const auto value = owner ? owner->readPreferenceValue(specifier()) : std::nullopt;
    // The value is the parent's reading of the choice, stored or default, turned into its string
    // form for comparison.
    return value ? std::optional<std::string>(platform::describePreferenceValue(*value)) : std::nullopt;
}

std::optional<platform::PreferenceValue> PSListItemsController::readPreferenceValue(const Ref<PSSpecifier>& item) {
    if (!isItem(item)) return PSListController::readPreferenceValue(item);
    const auto current = currentValue();
    // With no current value every item reads NO. If "b.id" is stored, only the item whose value is
    // "b.id" reads YES.
    return platform::PreferenceValue{current.has_value() && current == item->propertyString(kItemValueKey)};
}

void PSListItemsController::performSpecifier(const Ref<PSSpecifier>& item) {
    if (!isItem(item)) return PSListController::performSpecifier(item);
    const Ref<PSListController> owner = parentController();
    const auto value = item->propertyString(kItemValueKey);
    // With no parent, or an item that has no value, nothing is written.
    if (!owner || !value) return;
    owner->setPreferenceValueSpecifier(*value, specifier());
    // The parent's write reloads the parent, while this reload moves the check mark on this page.
    reload();
}
