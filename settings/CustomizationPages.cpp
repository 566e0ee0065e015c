/*
 * Registers the methods of the appearance and behaviour pages through one template and builds
 * their specifier lists. The apply actions of both pages post the same settings-changed
 * notification.
 */
#include "CustomizationPages.h"

#include "runtime/Device.h"
#include "runtime/Process.h"
#include "runtime/SendSuper.h"
#include "uikit/UIBarButtonItem.h"

namespace tarnwick {

namespace {

template <class Page> void registerPageMethods(platform::ObjCClass& cls) {
    Page::kApplyChanges.define(cls, [](Page& page, const Ref<NSObject>& sender) { page.applyChanges(sender); });
    // Replacing viewWillAppear: on the page's class makes the platform's own sends reach it: the
    // page reloads its rows first, then the inherited implementation runs.
    UIViewController::kViewWillAppear.define(cls, [](UIViewController& controller, bool animated) {
        dynamic_cast<PSListController&>(controller).reload();
        platform::sendSuper<PSListController>(UIViewController::kViewWillAppear, controller, animated);
    });
}

void postSettingsChanged(platform::Process& process) {
    process.device().darwin().postNotification(kSettingsChangedNotification);
}

}  // namespace

void CustomizeListController::registerMethods(platform::ObjCClass& cls) {
    registerPageMethods<CustomizeListController>(cls);
}

std::vector<Ref<PSSpecifier>> CustomizeListController::specifiers() {
    // A list that loads empty is loaded again at the next call.
    if (_specifiers.empty()) _specifiers = loadSpecifiersFromPlistNameTarget("CustomizeAppearance", ref<NSObject>());
    // A new button, targeting this page with the applyChanges: selector, replaces the one set at
    // the previous call.
    navigationItem()->setRightBarButtonItem(process().make<UIBarButtonItem>(
        "Apply Changes", UIBarButtonItemStylePlain, ref<NSObject>(), std::string(kApplyChanges.selector)));
    return _specifiers;
}

void CustomizeListController::applyChanges(const Ref<NSObject>&) { postSettingsChanged(process()); }

void BehaviorListController::registerMethods(platform::ObjCClass& cls) {
    registerPageMethods<BehaviorListController>(cls);
}

std::vector<Ref<PSSpecifier>> BehaviorListController::specifiers() {
    if (_specifiers.empty()) _specifiers = loadSpecifiersFromPlistNameTarget("CustomizeBehavior", ref<NSObject>());
    return _specifiers;
}

void BehaviorListController::applyChanges(const Ref<NSObject>&) { postSettingsChanged(process()); }

}  // namespace tarnwick
