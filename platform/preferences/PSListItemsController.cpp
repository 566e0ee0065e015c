#include "preferences/PSListItemsController.h"

#include "device/Process.h"
#include "preferences/PSSpecifier.h"

namespace {
constexpr const char* kItemValueKey = "value";
}

std::vector<Ref<PSSpecifier>> PSListItemsController::specifiers() {
    const Ref<PSSpecifier> choice = specifier();
    if (!_specifiers.empty() || !choice) return _specifiers;
    _specifiers.push_back(process().make<PSSpecifier>("", PSGroupCell, platform::PlistDictionary()));
    for (std::size_t i = 0; i < choice->titles().size(); ++i) {
        platform::PlistDictionary properties;
        properties.setString(kItemValueKey, choice->values()[i]);
        auto item = process().make<PSSpecifier>(choice->titles()[i], PSListItemCell, std::move(properties));
        item->setTarget(ref<NSObject>());
        _specifiers.push_back(std::move(item));
    }
    return _specifiers;
}

std::optional<std::string> PSListItemsController::currentValue() {
    const Ref<PSListController> owner = parentController();
    const auto value = owner ? owner->readPreferenceValue(specifier()) : std::nullopt;
    return value ? std::optional<std::string>(platform::describePreferenceValue(*value)) : std::nullopt;
}

std::optional<platform::PreferenceValue> PSListItemsController::readPreferenceValue(const Ref<PSSpecifier>& item) {
    if (!item || item->cellType() != PSListItemCell) return std::nullopt;
    const auto current = currentValue();
    return platform::PreferenceValue{current.has_value() && current == item->propertyString(kItemValueKey)};
}

void PSListItemsController::performSpecifier(const Ref<PSSpecifier>& item) {
    const Ref<PSListController> owner = parentController();
    const auto value = item->propertyString(kItemValueKey);
    if (!owner || !value) return;
    owner->setPreferenceValueSpecifier(*value, specifier());
    reload();
}
