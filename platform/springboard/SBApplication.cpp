/*
 * Holds SpringBoard's application objects, their controller and their icons. The controller builds
 * one SBApplication per configured app on the first call to allApplications; both identifier
 * queries resolve through find. An application counts as running while the device has a process
 * for its bundle identifier. startProcess and stopProcess pair the process with an FBScene. Icon
 * pictures are drawn once for each pixel width and then cached.
 */
#include "springboard/SBApplication.h"

#include "core/UIOrientation.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/FBScene.h"
#include "springboard/IconArt.h"
#include "uikit/UIApplication.h"

void SBApplication::registerMethods(platform::ObjCClass& cls) {
    // The default activation steps do nothing; setBadge: only stores the value that
    // badgeNumberOrString returns.
    kWillActivate.define(cls, [](SBApplication&) {});
    kDidActivate.define(cls, [](SBApplication&) {});
    kWillDeactivateForEventsOnly.define(cls, [](SBApplication&, bool) {});
    kSetBadge.define(cls, [](SBApplication& self, std::optional<platform::BadgeValue> badge) {
        self.badge_ = std::move(badge);
    });
}

platform::Process* SBApplication::applicationProcess() const {
    return process().device().applicationProcess(bundleIdentifier_);
}

// A scene left in scene_ is still hidden once the device no longer has the process.
Ref<FBScene> SBApplication::mainScene() const { return isRunning() ? scene_ : nullptr; }

UIInterfaceOrientation SBApplication::currentInterfaceOrientation() const {
    const platform::Process* running = applicationProcess();
    const Ref<UIApplication> application = running ? UIApplication::sharedApplication(*running) : nullptr;
    // Falls back to portrait both when no process runs and when the process has no shared
    // application.
    return application ? application->statusBarOrientation() : UIInterfaceOrientationPortrait;
}

bool SBApplication::startProcess() {
    // The scene is made before the device starts the process.
    if (isRunning()) return false;
    scene_ = process().make<FBScene>(bundleIdentifier_);
    process().device().startApplicationProcess(bundleIdentifier_, displayName_);
    return true;
}

void SBApplication::stopProcess() {
    // The scene is dropped before the device removes the process.
    scene_.reset();
    process().device().removeApplicationProcess(bundleIdentifier_);
}

Ref<UIImage> SBApplication::iconImage(double pixels) {
    // The map's operator[] inserts an empty entry for a new width, which is then filled. The key
    // is the exact double, so 120 and 58 are cached separately.
    Ref<UIImage>& image = iconImages_[pixels];
    if (!image) image = springboard::appIconImage(process(), bundleIdentifier_, displayName_, pixels);
    return image;
}

void SBApplicationController::registerMethods(platform::ObjCClass& cls) {
    kApplicationWithBundleIdentifier.define(
        cls, [](SBApplicationController& self, std::optional<std::string> identifier) {
            return self.find(identifier);
        });
}

void SBApplicationController::registerDisplayIdentifierQuery(platform::ObjCClass& cls) {
    // Uses the same find as the bundle query, so a display identifier matches only an equal bundle
    // identifier.
    kApplicationWithDisplayIdentifier.define(
        cls, [](SBApplicationController& self, std::optional<std::string> identifier) {
            return self.find(identifier);
        });
}

const std::vector<Ref<SBApplication>>& SBApplicationController::allApplications() {
    // Builds the list only once, so changes to the device's config after the first call are not
    // picked up.
    if (!loaded_) {
        loaded_ = true;
        for (const auto& app : process().device().config().apps)
            applications_.push_back(
                process().make<SBApplication>(app.bundleIdentifier, app.name, app.badge));
    }
    return applications_;
}

Ref<SBApplication> SBApplicationController::find(const std::optional<std::string>& identifier) {
    // With no identifier the result is null; otherwise a linear scan returns the first application
    // whose bundle identifier matches.
    if (!identifier) return nullptr;
    for (const auto& application : allApplications())
        if (application->bundleIdentifier() == *identifier) return application;
    return nullptr;
}

Ref<SBApplicationIcon> SBApplicationIcon::initWithApplication(Ref<SBApplication> application) {
    application_ = std::move(application);
    return ref<SBApplicationIcon>();
}

Ref<UIImage> SBApplicationIcon::generateIconImage(int variant) const {
    // Variant 1 gives 60 × 2 = 120 pixels and any other variant gives 29 × 2 = 58. Without an
    // application, the picture is drawn with an empty identifier and name, and it is not cached.
    const double pixels = (variant == 1 ? 60 : 29) * 2;
    return application_ ? application_->iconImage(pixels) : springboard::appIconImage(process(), "", "", pixels);
}

namespace springboard {

Ref<SBApplication> installedApplication(platform::Device& device, const std::string& bundleIdentifier) {
    platform::Process* springBoard = device.springBoard();
    auto controller = springBoard ? springBoard->sharedInstance<SBApplicationController>() : nullptr;
    // Before boot, or without a shared controller, this returns null.
    return controller ? controller->applicationWithBundleIdentifier(bundleIdentifier) : nullptr;
}

bool setBadge(platform::Device& device, const std::string& bundleIdentifier,
              std::optional<platform::BadgeValue> badge) {
    const Ref<SBApplication> application = installedApplication(device, bundleIdentifier);
    if (!application) return false;
    application->setBadge(std::move(badge));
    return true;
}

}  // namespace springboard
