// The appearance and behaviour pages below the root page, from the specifier lists
// "CustomizeAppearance" and "CustomizeBehavior". Each loads its list once and keeps it,
// shows the current values each time it comes into view (reload, then the inherited
// viewWillAppear:), and offers the apply action that tells the overlay that settings have
// changed: the preference framework has written the file already, as the user edited it. The appearance page puts an "Apply Changes"
// button in the navigation bar at every call of `specifiers`; the behaviour page has none.
#pragma once

#include "TWHelper.h"

#include "preferences/PSListController.h"
#include "runtime/Message.h"

namespace tarnwick {

class CustomizeListController : public PSListController {
public:
    static constexpr const char* className = "CustomizeListController";
    using Super = PSListController;

    static constexpr platform::Message<CustomizeListController, void(Ref<NSObject>)> kApplyChanges{"applyChanges:"};
    static void registerMethods(platform::ObjCClass& cls);

    std::vector<Ref<PSSpecifier>> specifiers() override;
    // Posts the settings-changed notice; the sender is ignored.
    void applyChanges(const Ref<NSObject>& sender);
};

class BehaviorListController : public PSListController {
public:
    static constexpr const char* className = "BehaviorListController";
    using Super = PSListController;

    static constexpr platform::Message<BehaviorListController, void(Ref<NSObject>)> kApplyChanges{"applyChanges:"};
    static void registerMethods(platform::ObjCClass& cls);

    std::vector<Ref<PSSpecifier>> specifiers() override;
    void applyChanges(const Ref<NSObject>& sender);
};

}  // namespace tarnwick
