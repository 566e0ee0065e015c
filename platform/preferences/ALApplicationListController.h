// The application list's page: one row per installed application, by display name, each with
// its icon. The link that opens it configures it from its specifier list entry, and its rows
// write the link's "defaults" domain as the user edits them, like any other row:
// - with "ALSettingsKeyPrefix", each row is a switch writing a boolean under the prefix
//   followed by the application's bundle identifier ("ALSettingsDefaultValue" when absent,
//   else NO);
// - with "ALSingleEnabledMode" set, the page is a single choice writing the chosen bundle
//   identifier under the link's "key"; made a PSLinkListCell, the link offers the
//   applications' names as its titles and so shows the chosen application's name as its value.
#pragma once

#include "preferences/PSListItemsController.h"

class ALApplicationListController : public PSListItemsController {
public:
    static constexpr const char* className = "ALApplicationListController";
    using Super = PSListItemsController;

    // A group, then the applications' rows, made once.
    std::vector<Ref<PSSpecifier>> specifiers() override;

private:
    // A switch for the key, in the link's domain and with its default.
    Ref<PSSpecifier> makeSwitch(const PSSpecifier& link, const std::string& title, const std::string& key);
};
