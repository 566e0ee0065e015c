/*
 * Routes bulletins inside SpringBoard: the published message reaches publish, which puts a
 * bulletin on the lock screen while the interface is locked and otherwise shows it as a timed
 * banner window. The free functions let a caller post a bulletin for an installed application and
 * read back the banners and lock-screen bulletins. They answer false or empty when there is no
 * SpringBoard or its process lacks the class.
 */
#include "springboard/BBServer.h"

#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/BulletinViews.h"
#include "springboard/SBApplication.h"
#include "springboard/SBLockScreenManager.h"
#include "uikit/UIWindow.h"

void BBServer::registerMethods(platform::ObjCClass& cls) {
    kPublishBulletinDestinationsAlwaysToLockScreen.define(
        cls, [](BBServer& self, Ref<BBBulletin> bulletin, std::uint64_t destinations,
                bool alwaysToLockScreen) { self.publish(bulletin, destinations, alwaysToLockScreen); });
}

void BBServer::publish(const Ref<BBBulletin>& bulletin, std::uint64_t destinations,
                       bool alwaysToLockScreen) {
    if (!bulletin) return;
    auto lock = process().sharedInstance<SBLockScreenManager>();
    // Without a lock screen manager the device is treated as unlocked. While locked no banner is
    // shown, and a bulletin with neither the lock-screen bit nor the always flag is dropped.
    if (lock && lock->isUILocked()) {
        if (alwaysToLockScreen || (destinations & BBServerDestinationLockScreen)) lock->addBulletin(bulletin);
    } else if (destinations & BBServerDestinationBanner) {
        showBanner(bulletin);
    }
}

void BBServer::showBanner(const Ref<BBBulletin>& bulletin) {
    Ref<UIWindow> window = springboard::makeBannerWindow(process(), bulletin);
    window->setHidden(false);
    banners_.push_back({bulletin, window});
    // The timer holds the server weakly and the window strongly, so the window is hidden even
    // after the server has gone. The entry is removed by window identity, so other banners stay.
    process().mainQueue().after(kBannerDuration, [self = WeakRef<BBServer>(ref<BBServer>()), window] {
        window->setHidden(true);
        if (auto server = self.lock())
            std::erase_if(server->banners_, [&](const Banner& banner) { return banner.window == window; });
    });
}

std::vector<Ref<BBBulletin>> BBServer::visibleBanners() const {
    std::vector<Ref<BBBulletin>> bulletins;
    for (const Banner& banner : banners_) bulletins.push_back(banner.bulletin);
    return bulletins;
}

namespace springboard {

bool publishBulletin(platform::Device& device, const std::string& bundleIdentifier,
                     const std::string& title, const std::string& message) {
    platform::Process* springBoard = device.springBoard();
    // sharedInstance makes the server on first use when SpringBoard has the class.
    auto server = springBoard ? springBoard->sharedInstance<BBServer>() : nullptr;
    if (!server || !springboard::installedApplication(device, bundleIdentifier)) return false;
    auto bulletin = springBoard->make<BBBulletin>();
    bulletin->setSectionID(bundleIdentifier);
    bulletin->setTitle(title);
    bulletin->setMessage(message);
    // With both destinations set and no always flag, a locked device gets a lock-screen bulletin
    // and an unlocked one a banner.
    server->publishBulletinDestinationsAlwaysToLockScreen(
        bulletin, BBServerDestinationLockScreen | BBServerDestinationBanner, false);
    return true;
}

std::vector<Ref<BBBulletin>> visibleBanners(platform::Device& device) {
    platform::Process* springBoard = device.springBoard();
    auto server = springBoard ? springBoard->sharedInstance<BBServer>() : nullptr;
    return server ? server->visibleBanners() : std::vector<Ref<BBBulletin>>{};
}

std::vector<Ref<BBBulletin>> lockScreenBulletins(platform::Device& device) {
    platform::Process* springBoard = device.springBoard();
    auto lock = springBoard ? springBoard->sharedInstance<SBLockScreenManager>() : nullptr;
    return lock ? lock->bulletins() : std::vector<Ref<BBBulletin>>{};
}

}  // namespace springboard
