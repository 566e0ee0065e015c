/*
 * Maps a bundle identifier to the kind of application it runs: YouTube, Netflix, Tumblr, Photos,
 * Settings or the plain kind. Settings starts from the plain kind and replaces only its class
 * registration and root view controller, so it keeps the plain kind's video action, which answers
 * false.
 */
#include "device/apps/ApplicationKind.h"

#include "device/apps/AppScreenView.h"
#include "device/apps/NetflixApplication.h"
#include "device/apps/PhotosApplication.h"
#include "device/apps/TumblrApplication.h"
#include "device/apps/YouTubeApplication.h"
#include "preferences/SettingsApplication.h"
#include "runtime/Process.h"

namespace apps {

ApplicationKind plainApplication() {
    // Registers nothing and makes an AppViewController named for the application; its video action
    // refuses everything, so only the system player's actions reach such an application.
    return {[](platform::Runtime&) {},
            [](platform::Process& process, const std::string& name) -> Ref<UIViewController> {
                return process.make<AppViewController>(name);
            },
            [](UIViewController&, const std::string&) { return false; }};
}

namespace {

// The Settings application: the preference framework's classes and its list of panels.
ApplicationKind settingsApplication() {
    ApplicationKind kind = plainApplication();
    kind.registerClasses = preferences::registerSettingsClasses;
    kind.makeRootViewController = [](platform::Process& process, const std::string&) {
        return preferences::makeSettingsScreen(process);
    };
    return kind;
}

}  // namespace

// Compares whole identifiers exactly; any identifier not listed gets the plain kind.
ApplicationKind applicationKind(const std::string& bundleIdentifier) {
    if (bundleIdentifier == kYouTubeBundleIdentifier) return youTubeApplication();
    if (bundleIdentifier == kNetflixBundleIdentifier) return netflixApplication();
    if (bundleIdentifier == kTumblrBundleIdentifier) return tumblrApplication();
    if (bundleIdentifier == kPhotosBundleIdentifier) return photosApplication();
    if (bundleIdentifier == kSettingsBundleIdentifier) return settingsApplication();
    return plainApplication();
}

}  // namespace apps
