// The page of a choice: one row per title of the specifier that opened it, the chosen value's
// row checked. Choosing a row stores its value through the page the choice belongs to. Rows
// of another kind on such a page work as on any page.
#pragma once

#include "preferences/PSListController.h"

class PSListItemsController : public PSListController {
public:
    static constexpr const char* className = "PSListItemsController";
    using Super = PSListController;

    // The choice's items, made once.
    std::vector<Ref<PSSpecifier>> specifiers() override;
    // YES for the item whose value is the choice's current value.
    std::optional<platform::PreferenceValue> readPreferenceValue(const Ref<PSSpecifier>& item) override;

protected:
    void performSpecifier(const Ref<PSSpecifier>& item) override;
    // An item of the choice that offers `value` under `title`.
    Ref<PSSpecifier> makeItem(const std::string& title, const std::string& value);

private:
    std::optional<std::string> currentValue();
};
