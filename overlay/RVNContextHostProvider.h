// Gives the side window another application's live display and takes it back: SpringBoard
// launches the application suspended, its scene is kept in the foreground, hosting is
// enabled for a requester named after the application, and the host view is handed out.
// On a tablet every application hosted and not yet stopped keeps its hosting enabled.
#pragma once

#include "runtime/Message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FBScene;
class FBSceneHostManager;
class FBSMutableSceneSettings;
class SBApplication;
class UIView;

namespace tarnwick {

class Overlay;

class RVNContextHostProvider : public NSObject {
public:
    static constexpr const char* className = "RVNContextHostProvider";
    using Super = NSObject;

    using Identifier = std::optional<std::string>;

    // Its list as a message, for whoever reads the provider by selector.
    static void registerMethods(platform::ObjCClass& cls);

    // The one provider of the process, made on first use.
    static Ref<RVNContextHostProvider> sharedInstance(Overlay& overlay);

    Ref<UIView> hostViewForApplicationWithBundleID(const Identifier& bundleIdentifier);
    Ref<UIView> hostViewForApplication(const Ref<SBApplication>& application);
    // Disables the application's hosting and sends its scene back to the background, unless
    // it is the application in front.
    void stopHostingForBundleID(const Identifier& bundleIdentifier);
    void launchSuspendedApplicationWithBundleID(const Identifier& bundleIdentifier);
    void enableBackgroundingForApplication(const Ref<SBApplication>& application);
    void disableBackgroundingForApplication(const Ref<SBApplication>& application);
    Ref<FBScene> FBSceneForApplication(const Ref<SBApplication>& application);
    Ref<FBSceneHostManager> contextManagerForApplication(const Ref<SBApplication>& application);
    Ref<FBSMutableSceneSettings> sceneSettingsForApplication(const Ref<SBApplication>& application);
    void _ipad_only_update_hosting();

    void sendPortraitRotationNotificationToBundleID(const Identifier& bundleIdentifier);
    void sendUpsideDownRotationNotificationToBundleID(const Identifier& bundleIdentifier);
    void sendLandscapeRightRotationNotificationToBundleID(const Identifier& bundleIdentifier);
    void sendLandscapeLeftRotationNotificationToBundleID(const Identifier& bundleIdentifier);

    // Answered for any sender; nothing in Tarnwick asks them.
    bool isHostViewHosting(const Ref<UIView>& view) const;
    void forceRehostingOnBundleID(const Identifier& bundleIdentifier);
    // Posts "<identifier>QuontaStatusBarChange" on the distributed centre with "isHidden" set
    // to the object as given.
    void setStatusBarHiddenOnApplicationWithBundleID(const Ref<NSObject>& hidden,
                                                     const Identifier& bundleIdentifier);

    // On a tablet, the applications hosted and not yet stopped, in the order first hosted;
    // none on a phone.
    const std::optional<std::vector<std::string>>& onlyIpad_runningIdentifiers() const {
        return runningIdentifiers_;
    }
    void setOnlyIpad_runningIdentifiers(std::optional<std::vector<std::string>> identifiers) {
        runningIdentifiers_ = std::move(identifiers);
    }

private:
    // init: the list exists on a tablet only.
    void init();
    bool isTablet() const;
    Ref<SBApplication> applicationWithBundleIdentifier(const Identifier& bundleIdentifier) const;
    void setBackgrounded(const Ref<SBApplication>& application, bool backgrounded);
    void postRotationNotice(const Identifier& bundleIdentifier, const char* suffix);

    std::optional<std::vector<std::string>> runningIdentifiers_;
};

}  // namespace tarnwick
