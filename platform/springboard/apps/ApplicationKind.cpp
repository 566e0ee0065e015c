/*
 * Maps a bundle identifier to the ApplicationKind that sets up and runs it: each of five known
 * identifiers gets its own kind, and any other falls back to plainApplication.
 */
#include "springboard/apps/ApplicationKind.h"

#include "device/Process.h"
#include "preferences/SettingsApplication.h"
#include "springboard/apps/AppScreenView.h"
#include "springboard/apps/NetflixApplication.h"
#include "springboard/apps/PhotosApplication.h"
#include "springboard/apps/TumblrApplication.h"
#include "springboard/apps/YouTubeApplication.h"

namespace springboard {

// The plain kind's setup step does nothing, its controller is an AppViewController given the name,
// and its third handler always returns false.
ApplicationKind plainApplication() {
    return {[](platform::Runtime&) {},
            [](platform::Process& process, const std::string& name) -> Ref<UIViewController> {
                return process.make<AppViewController>(name);
            },
            [](UIViewController&, const std::string&) { return false; }};
}

ApplicationKind applicationKind(const std::string& bundleIdentifier) {
    if (bundleIdentifier == kYouTubeBundleIdentifier) return youTubeApplication();
    if (bundleIdentifier == kNetflixBundleIdentifier) return netflixApplication();
    if (bundleIdentifier == kTumblrBundleIdentifier) return tumblrApplication();
    if (bundleIdentifier == kPhotosBundleIdentifier) return photosApplication();
    if (bundleIdentifier == kSettingsBundleIdentifier) return preferences::settingsApplication();
    // Any identifier not matched above, including the empty one, falls back to the plain kind.
    return plainApplication();
}

}  // namespace springboard
