// The replacements and added methods that act on the grabber rather than on the window's
// states: the pinned application's badge mirrored on it, a shake when that application posts
// a bulletin, the grabber turned transparent while SpringBoard saves a screenshot, and its
// strip lifted above the keyboard.
#pragma once

#include "runtime/Message.h"
#include "springboard/BBServer.h"
#include "uikit/UIKeyboard.h"
#include "springboard/SBApplication.h"
#include "springboard/SBScreenshotManager.h"
#include "springboard/SpringBoard.h"

#include <functional>
#include <optional>

class NSNotification;

namespace tarnwick {

class Overlay;

class GrabberHooks {
public:
    explicit GrabberHooks(Overlay& overlay) : overlay_(overlay) {}

    // The keyboard notices' receivers, added to SpringBoard's class.
    void addKeyboardMethods(platform::ObjCClass* springBoard);
    void hookBadge(platform::ObjCClass* application);
    void hookBulletins(platform::ObjCClass* bulletinServer);
    void hookScreenshots(platform::ObjCClass* screenshotManager, platform::ObjCClass* screenShotter);
    // The last step of the launch: SpringBoard's application object hears the keyboard's
    // will-show and will-hide notices, from any sender.
    void observeKeyboard(SpringBoard& springBoard);

private:
    void badgeChanged(SBApplication& application, const std::optional<platform::BadgeValue>& badge);
    void bulletinPublished(const Ref<BBBulletin>& bulletin);
    // Runs a screenshot's replaced implementation at once, or, while the grabber is to be
    // hidden, makes it transparent, runs it 0.05 s later and fades the grabber back after.
    void saveScreenshot(std::function<void()> original);
    void keyboardWillShow(const Ref<NSNotification>& notification);
    void keyboardWillHide();

    Overlay& overlay_;
    platform::Slot<SBApplication, void(std::optional<platform::BadgeValue>)> setBadge_;
    platform::Slot<BBServer, void(Ref<BBBulletin>, std::uint64_t, bool)> publishBulletin_;
    platform::Slot<SBScreenshotManager, void()> saveScreenshots_;
    platform::Slot<SBScreenshotManager, void(std::function<void()>)> saveScreenshotsWithCompletion_;
    platform::Slot<SBScreenShotter, void(bool)> saveScreenshot_;
};

}  // namespace tarnwick
