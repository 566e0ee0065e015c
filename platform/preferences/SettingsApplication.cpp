/*
 * Builds the Settings application's first page and opens the panels on it. `specifiers` reads each
 * PreferenceLoader entry file once and turns it into a link specifier that carries the entry's
 * whole dictionary. `controllerForSpecifier` later reads that entry's "bundle" and "detail" to
 * load the bundle and make its first page. The namespace functions register the classes with the
 * runtime and wrap the first page in a navigation controller.
 */
#include "preferences/SettingsApplication.h"

#include "foundation/DeviceFiles.h"
#include "preferences/ALApplicationListController.h"
#include "preferences/PSListItemsController.h"
#include "preferences/PSSpecifier.h"
#include "preferences/PSTableCell.h"
#include "preferences/PreferenceBundle.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"

#include <algorithm>

void PrefsListController::viewDidLoad() { navigationItem()->setTitle("Settings"); }

std::vector<Ref<PSSpecifier>> PrefsListController::specifiers() {
    // The list is built once and cached. Even a folder with no entries leaves the group specifier
    // behind, so the folder is never re-read.
    if (!_specifiers.empty()) return _specifiers;
    std::vector<Ref<PSSpecifier>> entries;
    const auto names = process().device().files().contentsOfDirectoryAtPath(kPreferenceLoaderEntriesPath);
    // A missing folder lists nothing, which leaves the page with only its group.
    for (const std::string& name : names.value_or(std::vector<std::string>{})) {
        if (!name.ends_with(".plist")) continue;
        auto file = platform::dictionaryWithContentsOfFile(process(), kPreferenceLoaderEntriesPath + name);
        auto entry = file ? file->dictionaryValue("entry") : std::nullopt;
        // Files that are not a dictionary, or have no "entry" dictionary with a string "bundle",
        // are skipped.
        if (!entry || !entry->stringValue("bundle")) continue;
        // An entry without a "label" is titled by its bundle name.
        const std::string label = entry->stringValue("label").value_or(*entry->stringValue("bundle"));
        entries.push_back(process().make<PSSpecifier>(label, PSLinkCell, platform::copyOfDictionary(*entry)));
    }
    // Labels are compared byte by byte, so "Zeta" sorts before "alpha", and equal labels keep the
    // folder's listing order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Ref<PSSpecifier>& a, const Ref<PSSpecifier>& b) { return a->name() < b->name(); });
    _specifiers.push_back(process().make<PSSpecifier>("", PSGroupCell, platform::PlistDictionary()));
    _specifiers.insert(_specifiers.end(), entries.begin(), entries.end());
    return _specifiers;
}

Ref<PSListController> PrefsListController::controllerForSpecifier(const Ref<PSSpecifier>& entry) {
    // A "bundle" of "Foo" gives "/Library/PreferenceBundles/Foo.bundle"; with no "bundle" the name
    // part is empty.
    const std::string bundlePath = kPreferenceBundlesPath + entry->propertyString("bundle").value_or("") + ".bundle";
    platform::PreferenceBundle* bundle = platform::loadPreferenceBundle(process(), bundlePath);
    if (!bundle) return nullptr;
    // The entry's "detail" class takes precedence over the bundle's NSPrincipalClass.
    const auto principal = entry->propertyString("detail") ? entry->propertyString("detail")
                                                            : platform::principalClassOfBundle(process(), bundlePath);
    // Neither a class name nor a class the bundle can make gives no page, so nothing is pushed.
    Ref<PSListController> page = principal ? bundle->makeListController(*principal) : nullptr;
    if (page) page->setBundle(bundle);
    return page;
}

namespace preferences {

void registerSettingsClasses(platform::Runtime& runtime) {
    runtime.classFor<PSSpecifier>();
    runtime.classFor<PSTableCell>();
    runtime.classFor<PSListController>();
    runtime.classFor<PSListItemsController>();
    runtime.classFor<ALApplicationListController>();
    runtime.classFor<PrefsListController>();
    runtime.classFor<UINavigationController>();
    runtime.classFor<UIBarButtonItem>();
    runtime.classFor<UINavigationItem>();
}

Ref<UIViewController> makeSettingsScreen(platform::Process& process) {
    auto navigation = process.make<UINavigationController>();
    // The first page is pushed without animation as the navigation controller's root.
    navigation->pushViewControllerAnimated(process.make<PrefsListController>(), false);
    return navigation;
}

}  // namespace preferences
