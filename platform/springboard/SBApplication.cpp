#include "springboard/SBApplication.h"

#include "device/Device.h"
#include "device/Process.h"
#include "springboard/IconArt.h"
#include "uikit/UIImage.h"

void SBApplicationController::registerMethods(platform::ObjCClass& cls) {
    kApplicationWithBundleIdentifier.define(
        cls, [](SBApplicationController& self, std::optional<std::string> identifier) {
            return self.find(identifier);
        });
}

void SBApplicationController::registerDisplayIdentifierQuery(platform::ObjCClass& cls) {
    kApplicationWithDisplayIdentifier.define(
        cls, [](SBApplicationController& self, std::optional<std::string> identifier) {
            return self.find(identifier);
        });
}

const std::vector<Ref<SBApplication>>& SBApplicationController::allApplications() {
    if (!loaded_) {
        loaded_ = true;
        for (const auto& app : process().device().config().apps)
            applications_.push_back(
                process().make<SBApplication>(app.bundleIdentifier, app.name, app.badge));
    }
    return applications_;
}

Ref<SBApplication> SBApplicationController::find(const std::optional<std::string>& identifier) {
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
    const double points = variant == 1 ? 60 : 29;
    return UIImage::imageWithSurface(
        process(), springboard::drawAppIcon(application_ ? application_->bundleIdentifier() : "",
                                            application_ ? application_->displayName() : "",
                                            points * 2));
}
