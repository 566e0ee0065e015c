// SpringBoard's bulletin server: an application's notification arrives as a bulletin, which
// shows as a banner at the top of the screen for a few seconds or, while the device is
// locked, in the lock screen's list.
#pragma once

#include "runtime/Message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class UIWindow;

namespace platform {
class Device;
}

class BBBulletin : public NSObject {
public:
    static constexpr const char* className = "BBBulletin";
    using Super = NSObject;

    // The posting application's bundle identifier; none matches no application.
    const std::optional<std::string>& sectionID() const { return sectionID_; }
    void setSectionID(std::optional<std::string> sectionID) { sectionID_ = std::move(sectionID); }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }

private:
    std::optional<std::string> sectionID_;
    std::string title_, message_;
};

// Where a bulletin may go (the destinations mask).
enum BBServerDestination : std::uint64_t {
    BBServerDestinationLockScreen = 1 << 0,
    BBServerDestinationBanner = 1 << 1,
};

class BBServer : public NSObject {
public:
    static constexpr const char* className = "BBServer";
    using Super = NSObject;

    static constexpr double kBannerDuration = 3;

    // The platform's own implementation: unlocked, a banner (when the mask names banners);
    // locked, the lock screen's list (when the mask names it or alwaysToLockScreen is YES).
    static constexpr platform::Message<BBServer, void(Ref<BBBulletin>, std::uint64_t, bool)>
        kPublishBulletinDestinationsAlwaysToLockScreen{
            "publishBulletin:destinations:alwaysToLockScreen:"};

    static void registerMethods(platform::ObjCClass& cls);

    void publishBulletinDestinationsAlwaysToLockScreen(Ref<BBBulletin> bulletin,
                                                       std::uint64_t destinations,
                                                       bool alwaysToLockScreen) {
        kPublishBulletinDestinationsAlwaysToLockScreen(*this, std::move(bulletin), destinations,
                                                       alwaysToLockScreen);
    }

    // The banners on screen now, oldest first (the newest is drawn on top).
    std::vector<Ref<BBBulletin>> visibleBanners() const;

private:
    struct Banner {
        Ref<BBBulletin> bulletin;
        Ref<UIWindow> window;
    };
    void publish(const Ref<BBBulletin>& bulletin, std::uint64_t destinations, bool alwaysToLockScreen);
    void showBanner(const Ref<BBBulletin>& bulletin);

    std::vector<Banner> banners_;
};

namespace springboard {

// An application posts a notification: SpringBoard's bulletin server is sent
// publishBulletin:destinations:alwaysToLockScreen: with a bulletin of that section, title and
// message, for the banner and the lock screen, on SpringBoard's main thread. False, and nothing
// is sent, before boot or for an application SpringBoard does not know.
bool publishBulletin(platform::Device& device, const std::string& bundleIdentifier,
                     const std::string& title, const std::string& message);

// The bulletins whose banners show now, oldest first, and those listed on the lock screen, in
// order of arrival; none before boot.
std::vector<Ref<BBBulletin>> visibleBanners(platform::Device& device);
std::vector<Ref<BBBulletin>> lockScreenBulletins(platform::Device& device);

}  // namespace springboard
