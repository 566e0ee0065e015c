/*
 * Implements the provider as one object per overlay, kept in the overlay's module slot and set up
 * on first request. Every step that needs an application goes through FBSceneForApplication, so a
 * null application, scene, host manager or settings copy makes that step do nothing instead of
 * failing. Hosting runs launch, tablet tracking, foregrounding, hosting and a tablet refresh in
 * that order, and stopping undoes them. The rotation and status-bar methods only post
 * notifications named after the identifier.
 */
#include "RVNContextHostProvider.h"

#include "FrontApplication.h"
#include "Overlay.h"
#include "TWHelper.h"

#include "runtime/Device.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "springboard/FBScene.h"
#include "springboard/SBApplication.h"
#include "springboard/SpringBoard.h"
#include "uikit/UIScreen.h"

#include <algorithm>

namespace tarnwick {

namespace {
// Checked at run time: a controller that answers this selector is asked by display identifier, and
// any other is asked by bundle identifier.
constexpr const char* kDisplayIdentifierQuery = "applicationWithDisplayIdentifier:";
}

// Registers one message that returns the optional list, so a phone answers with none and a tablet
// with its current list.
void RVNContextHostProvider::registerMethods(platform::ObjCClass& cls) {
    platform::Message<RVNContextHostProvider, std::optional<std::vector<std::string>>()>{
        "onlyIpad_runningIdentifiers"}
        .define(cls, [](RVNContextHostProvider& provider) { return provider.onlyIpad_runningIdentifiers(); });
}

// Because the instance is stored in the overlay, each overlay has at most one provider, and init
// runs only when it is created.
Ref<RVNContextHostProvider> RVNContextHostProvider::sharedInstance(Overlay& overlay) {
    Ref<RVNContextHostProvider>& instance = overlay.contextHostProviderModule.sharedInstance;
    if (!instance) {
        instance = overlay.process().make<RVNContextHostProvider>();
        instance->init();
    }
    return instance;
}

// The tablet check is made once here, and later methods test both isTablet() and the list's
// presence.
void RVNContextHostProvider::init() {
    if (isTablet()) runningIdentifiers_.emplace();
}

bool RVNContextHostProvider::isTablet() const {
    return UIDevice::currentDevice(process())->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}

// Without an application controller this returns null, and the scene lookups that receive it then
// do nothing.
Ref<SBApplication> RVNContextHostProvider::applicationWithBundleIdentifier(
    const Identifier& bundleIdentifier) const {
    auto controller = process().sharedInstance<SBApplicationController>();
    return controller ? controller->applicationWithBundleIdentifier(bundleIdentifier) : nullptr;
}

// Even without a controller, hostViewForApplication(nullptr) still runs: launching and tracking
// are skipped for lack of an identifier, the result is a null view, and a tablet still refreshes
// its hosting.
Ref<UIView> RVNContextHostProvider::hostViewForApplicationWithBundleID(const Identifier& bundleIdentifier) {
    auto controller = process().sharedInstance<SBApplicationController>();
    if (!controller) return hostViewForApplication(nullptr);
    return hostViewForApplication(controller->respondsToSelector(kDisplayIdentifierQuery)
                                      ? controller->applicationWithDisplayIdentifier(bundleIdentifier)
                                      : controller->applicationWithBundleIdentifier(bundleIdentifier));
}

Ref<UIView> RVNContextHostProvider::hostViewForApplication(const Ref<SBApplication>& application) {
    // The application's identifier is read afresh at each step, as none when there is none.
    auto identifier = [&]() -> Identifier {
        return application ? Identifier(application->bundleIdentifier()) : std::nullopt;
    };
    launchSuspendedApplicationWithBundleID(identifier());
    // The search keeps each identifier once, so the list stays in the order first hosted; for
    // example, hosting A, then B, then A leaves [A, B].
    if (isTablet() && runningIdentifiers_ && identifier() &&
        std::find(runningIdentifiers_->begin(), runningIdentifiers_->end(), *identifier()) ==
            runningIdentifiers_->end())
        runningIdentifiers_->push_back(*identifier());
    enableBackgroundingForApplication(application);
    Ref<UIView> view;
    // A manager exists only when the application and its main scene do, so identifier() has a
    // value for both dereferences below. Hosting is enabled before the host view is requested.
    if (auto manager = contextManagerForApplication(application)) {
        manager->enableHostingForRequesterOrderFront(*identifier(), true);
        view = manager->hostViewForRequesterEnableAndOrderFront(*identifier(), true);
    }
    // The refresh enables hosting at priority 1 for every tracked application, including the one
    // just added.
    if (isTablet()) _ipad_only_update_hosting();
    return view;
}

void RVNContextHostProvider::stopHostingForBundleID(const Identifier& bundleIdentifier) {
    const Ref<SBApplication> application = applicationWithBundleIdentifier(bundleIdentifier);
    // The application in front goes on drawing: only one behind it goes back to the background.
    if (!isFrontApplication(frontApplicationIdentifier(process()), bundleIdentifier))
        disableBackgroundingForApplication(application);
    if (auto manager = contextManagerForApplication(application))
        manager->disableHostingForRequester(*bundleIdentifier);
    // std::erase removes every equal entry, and an identifier that is absent leaves the list
    // unchanged.
    if (isTablet() && runningIdentifiers_ && bundleIdentifier)
        std::erase(*runningIdentifiers_, *bundleIdentifier);
}

void RVNContextHostProvider::launchSuspendedApplicationWithBundleID(const Identifier& bundleIdentifier) {
    // The cast yields null when the shared application is not SpringBoard, and that case, like a
    // missing identifier, launches nothing.
    auto springBoard = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(process()));
    if (springBoard && bundleIdentifier)
        springBoard->launchApplicationWithIdentifierSuspended(*bundleIdentifier, true);
}

void RVNContextHostProvider::enableBackgroundingForApplication(const Ref<SBApplication>& application) {
    // Clears the scene's backgrounded flag, keeping the application's scene in the foreground
    // while it is hosted.
    setBackgrounded(application, false);
}

void RVNContextHostProvider::disableBackgroundingForApplication(const Ref<SBApplication>& application) {
    setBackgrounded(application, true);
}

// Changes a mutable copy of the scene's settings and applies it to the scene with no transition
// context and no completion. If either the copy or the scene is missing, nothing changes.
void RVNContextHostProvider::setBackgrounded(const Ref<SBApplication>& application, bool backgrounded) {
    auto settings = sceneSettingsForApplication(application);
    auto scene = FBSceneForApplication(application);
    if (!settings || !scene) return;
    settings->setBackgrounded(backgrounded);
    scene->_applyMutableSettingsWithTransitionContextCompletion(settings, nullptr, nullptr);
}

Ref<FBScene> RVNContextHostProvider::FBSceneForApplication(const Ref<SBApplication>& application) {
    return application ? application->mainScene() : nullptr;
}

Ref<FBSceneHostManager> RVNContextHostProvider::contextManagerForApplication(
    const Ref<SBApplication>& application) {
    auto scene = FBSceneForApplication(application);
    return scene ? scene->contextHostManager() : nullptr;
}

// Returns a copy, so changes to it take effect only once they are applied to the scene, as
// setBackgrounded does.
Ref<FBSMutableSceneSettings> RVNContextHostProvider::sceneSettingsForApplication(
    const Ref<SBApplication>& application) {
    auto scene = FBSceneForApplication(application);
    auto settings = scene ? scene->mutableSettings() : nullptr;
    return settings ? settings->mutableCopy() : nullptr;
}

void RVNContextHostProvider::_ipad_only_update_hosting() {
    // On a phone the list never exists, so this does nothing.
    if (!runningIdentifiers_) return;
    for (const std::string& identifier : *runningIdentifiers_)
        if (auto manager = contextManagerForApplication(applicationWithBundleIdentifier(identifier)))
            manager->enableHostingForRequesterPriority(identifier, 1);
}

// Posted on the device's Darwin centre as the identifier followed by the orientation's suffix.
void RVNContextHostProvider::postRotationNotice(const Identifier& bundleIdentifier, const char* suffix) {
    // "%@" of a missing identifier is the platform's "(null)".
    process().device().darwin().postNotification(bundleIdentifier.value_or("(null)") + suffix);
}

void RVNContextHostProvider::sendPortraitRotationNotificationToBundleID(const Identifier& b) {
    postRotationNotice(b, kPortraitRotateSuffix);
}
void RVNContextHostProvider::sendUpsideDownRotationNotificationToBundleID(const Identifier& b) {
    postRotationNotice(b, kUpsideDownRotateSuffix);
}
void RVNContextHostProvider::sendLandscapeRightRotationNotificationToBundleID(const Identifier& b) {
    postRotationNotice(b, kLandscapeRightRotateSuffix);
}
void RVNContextHostProvider::sendLandscapeLeftRotationNotificationToBundleID(const Identifier& b) {
    postRotationNotice(b, kLandscapeLeftRotateSuffix);
}

// Only the first subview is asked. A view with no subviews, or whose first subview lacks
// isHosting, counts as not hosting.
bool RVNContextHostProvider::isHostViewHosting(const Ref<UIView>& view) const {
    if (!view || view->subviews().empty()) return false;
    const Ref<UIView>& first = view->subviews().front();
    if (!first->respondsToSelector("isHosting")) return false;
    return platform::sendMessage<bool>(*first, "isHosting");
}

// Runs the hosting steps without tablet tracking, the host view or ordering to the front: it
// launches suspended, keeps the scene in the foreground, and enables hosting at priority 1.
void RVNContextHostProvider::forceRehostingOnBundleID(const Identifier& bundleIdentifier) {
    const Ref<SBApplication> application = applicationWithBundleIdentifier(bundleIdentifier);
    launchSuspendedApplicationWithBundleID(bundleIdentifier);
    enableBackgroundingForApplication(application);
    if (auto manager = contextManagerForApplication(application))
        manager->enableHostingForRequesterPriority(*bundleIdentifier, 1);
}

// The hidden object goes into the notice's dictionary unchanged.
void RVNContextHostProvider::setStatusBarHiddenOnApplicationWithBundleID(const Ref<NSObject>& hidden,
                                                                         const Identifier& bundleIdentifier) {
    process().device().distributedCenter().postNotification(
        bundleIdentifier.value_or("(null)") + "QuontaStatusBarChange", {{"isHidden", hidden}});
}

}  // namespace tarnwick
