// SpringBoard's applications: the controller that knows every installed application, the
// application objects, and the icons it draws for them.
#pragma once

#include "core/DeviceConfig.h"
#include "core/UIOrientation.h"
#include "runtime/Message.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class FBScene;
class UIImage;

namespace platform {
class Device;
class Process;
}  // namespace platform

class SBApplication : public NSObject {
public:
    static constexpr const char* className = "SBApplication";
    using Super = NSObject;

    // Steps of activation and deactivation, which the platform's own implementations leave
    // to SpringBoard (SpringBoard::activateApplication); a library may replace them.
    static constexpr platform::Message<SBApplication, void()> kWillActivate{"willActivate"};
    static constexpr platform::Message<SBApplication, void()> kDidActivate{"didActivate"};
    static constexpr platform::Message<SBApplication, void(bool)> kWillDeactivateForEventsOnly{
        "willDeactivateForEventsOnly:"};
    // The badge: a number, a string or none.
    static constexpr platform::Message<SBApplication, void(std::optional<platform::BadgeValue>)>
        kSetBadge{"setBadge:"};

    static void registerMethods(platform::ObjCClass& cls);

    SBApplication(std::string bundleIdentifier, std::string displayName,
                  std::optional<platform::BadgeValue> badge)
        : bundleIdentifier_(std::move(bundleIdentifier)),
          displayName_(std::move(displayName)),
          badge_(std::move(badge)) {}

    const std::string& bundleIdentifier() const { return bundleIdentifier_; }
    const std::string& displayName() const { return displayName_; }
    const std::optional<platform::BadgeValue>& badgeNumberOrString() const { return badge_; }

    void willActivate() { kWillActivate(*this); }
    void didActivate() { kDidActivate(*this); }
    void willDeactivateForEventsOnly(bool eventsOnly) { kWillDeactivateForEventsOnly(*this, eventsOnly); }
    void setBadge(std::optional<platform::BadgeValue> badge) { kSetBadge(*this, std::move(badge)); }

    // The application's process, while it runs.
    platform::Process* applicationProcess() const;
    bool isRunning() const { return applicationProcess() != nullptr; }
    // Its scene, none while it is not running.
    Ref<FBScene> mainScene() const;
    // The orientation its interface stands in (portrait while it is not running).
    UIInterfaceOrientation currentInterfaceOrientation() const;

    // Starts the application's process with its scene in the background; true when it was
    // not running before. SpringBoard's part of a launch.
    bool startProcess();
    // Ends the application's process; its scene goes, and with it the scene's hosting and
    // host views. SpringBoard's part of a termination.
    void stopProcess();

    // Its icon picture, `pixels` wide: drawn the first time it is asked for and kept with the
    // application, however often it is shown again. The icon depends only on what the
    // application object was made with; the installed applications change only with new
    // application objects, whose icons are drawn afresh.
    Ref<UIImage> iconImage(double pixels);

private:
    std::string bundleIdentifier_;
    std::string displayName_;
    std::optional<platform::BadgeValue> badge_;
    Ref<FBScene> scene_;
    std::map<double, Ref<UIImage>> iconImages_;
};

class SBApplicationController : public NSObject {
public:
    static constexpr const char* className = "SBApplicationController";
    using Super = NSObject;

    using ApplicationQuery = platform::Message<SBApplicationController,
                                               Ref<SBApplication>(std::optional<std::string>)>;
    static constexpr ApplicationQuery kApplicationWithBundleIdentifier{
        "applicationWithBundleIdentifier:"};
    // Answered on iOS 9 only; iOS 10's controller no longer knows applications by their
    // display identifier.
    static constexpr ApplicationQuery kApplicationWithDisplayIdentifier{
        "applicationWithDisplayIdentifier:"};

    static void registerMethods(platform::ObjCClass& cls);
    // Adds the display-identifier query to the class (the iOS 9 controller).
    static void registerDisplayIdentifierQuery(platform::ObjCClass& cls);

    // None for an identifier SpringBoard does not know (or none).
    Ref<SBApplication> applicationWithBundleIdentifier(const std::optional<std::string>& identifier) {
        return kApplicationWithBundleIdentifier(*this, identifier);
    }
    Ref<SBApplication> applicationWithDisplayIdentifier(const std::optional<std::string>& identifier) {
        return kApplicationWithDisplayIdentifier(*this, identifier);
    }
    const std::vector<Ref<SBApplication>>& allApplications();

private:
    Ref<SBApplication> find(const std::optional<std::string>& identifier);
    std::vector<Ref<SBApplication>> applications_;
    bool loaded_ = false;
};

class SBApplicationIcon : public NSObject {
public:
    static constexpr const char* className = "SBApplicationIcon";
    using Super = NSObject;

    // initWithApplication: (the application may be none).
    Ref<SBApplicationIcon> initWithApplication(Ref<SBApplication> application);
    // The icon picture; variant 1 is the home screen's size (60 points).
    Ref<UIImage> generateIconImage(int variant) const;

private:
    Ref<SBApplication> application_;
};

namespace springboard {

// The device's SpringBoard's application object for a bundle identifier; none before boot or
// for an identifier SpringBoard does not know.
Ref<SBApplication> installedApplication(platform::Device& device, const std::string& bundleIdentifier);

// The application's badge changes (as when it receives a push): the application object is
// sent setBadge:, whose own implementation keeps the value for badgeNumberOrString, which the
// home screen's icon draws. False, and nothing is sent, before boot or for an application
// SpringBoard does not know.
bool setBadge(platform::Device& device, const std::string& bundleIdentifier,
              std::optional<platform::BadgeValue> badge);

}  // namespace springboard
