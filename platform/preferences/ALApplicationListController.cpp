/*
 * Builds the application list page's rows from the link specifier that opened it: a group row,
 * then one row per installed application in the sorted order of platform::installedApplications,
 * each given its icon. The link's properties decide the kind of row: single-choice mode makes list
 * items whose values are bundle identifiers, and otherwise a key prefix makes switches that write
 * prefixed keys into the link's "defaults" domain. The rows are built once and kept in
 * `_specifiers`, so later calls return the same list.
 */
#include "preferences/ALApplicationListController.h"

#include "preferences/ApplicationList.h"
#include "preferences/PSSpecifier.h"
#include "runtime/Process.h"

namespace {

constexpr const char* kKeyPrefix = "ALSettingsKeyPrefix";
constexpr const char* kDefaultValue = "ALSettingsDefaultValue";
constexpr const char* kSingleEnabledMode = "ALSingleEnabledMode";

}  // namespace

std::vector<Ref<PSSpecifier>> ALApplicationListController::specifiers() {
    const Ref<PSSpecifier> link = specifier();
    // The rows are built only when the list is still empty. Without an opening link there is
    // nothing to configure, so the empty list is returned and a later call tries again.
    if (!_specifiers.empty() || !link) return _specifiers;
    const bool single = link->properties().boolValue(kSingleEnabledMode);
    const auto prefix = link->propertyString(kKeyPrefix);
    _specifiers.push_back(process().make<PSSpecifier>("", PSGroupCell, platform::PlistDictionary()));
    for (const platform::ListedApplication& application : platform::installedApplications(process())) {
        Ref<PSSpecifier> row;
        // Single-choice mode wins over a prefix. With neither, every application is skipped and
        // only the group row remains. With prefix "com.x." and bundle identifier "a.b", the
        // switch's key is "com.x.a.b".
        if (single) row = makeItem(application.displayName, application.bundleIdentifier);
        else if (prefix) row = makeSwitch(*link, application.displayName, *prefix + application.bundleIdentifier);
        else continue;
        row->setIcon(platform::applicationIcon(process(), application));
        _specifiers.push_back(std::move(row));
    }
    return _specifiers;
}

Ref<PSSpecifier> ALApplicationListController::makeSwitch(const PSSpecifier& link, const std::string& title,
                                                         const std::string& key) {
    platform::PlistDictionary properties;
    properties.setString("key", key);
    if (auto domain = link.propertyString("defaults")) properties.setString("defaults", *domain);
    // The link's fallback is copied under "default" because readPreferenceValue falls back to that
    // key when nothing is stored.
    if (plist_t fallback = plist_dict_get_item(link.properties().node(), kDefaultValue))
        plist_dict_set_item(properties.node(), "default", plist_copy(fallback));
    auto row = process().make<PSSpecifier>(title, PSSwitchCell, std::move(properties));
    // The page becomes the switch's target; the specifier holds its target weakly.
    row->setTarget(ref<NSObject>());
    return row;
}
