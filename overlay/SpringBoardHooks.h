// The replacements of SpringBoard's methods and the methods added to it, installed once at
// load, each keeping the implementation it replaced. They follow SpringBoard's events: launch
// and first unlock, orientation, the home button, applications coming and going, the
// switcher, the lock, and what acts on the grabber (badges, bulletins, screenshots, the
// keyboard).
#pragma once

#include "DarwinNotices.h"
#include "GrabberHooks.h"
#include "Startup.h"

#include "runtime/Message.h"
#include "springboard/SBApplication.h"
#include "springboard/SBDeckSwitcherViewController.h"
#include "springboard/SBHomeHardwareButton.h"
#include "springboard/SBLockScreenManager.h"
#include "springboard/SpringBoard.h"

#include <functional>

namespace tarnwick {

class Overlay;

class SpringBoardHooks {
public:
    SpringBoardHooks(Overlay& overlay, DarwinNotices& notices)
        : overlay_(overlay), notices_(notices), startup_(overlay), grabber_(overlay) {}
    void install();

private:
    // A home-button press: an open window only closes and the press goes no further;
    // otherwise SpringBoard's own handling runs, then the pending restart notice.
    void homeButtonPress(const std::function<void()>& original);
    void applicationWillActivate(SBApplication& application);
    void applicationWillDeactivate(SBApplication& application);
    void switcherDidAppear();
    void displayItemRemoved(SBDisplayItem* item);

    Overlay& overlay_;
    DarwinNotices& notices_;
    Startup startup_;
    GrabberHooks grabber_;

    platform::Slot<SpringBoard, void(Ref<NSObject>)> applicationDidFinishLaunching_;
    platform::Slot<SpringBoard, void(int, double)> noteInterfaceOrientationChanged_;
    platform::Slot<SpringBoard, void(Ref<NSObject>)> frontDisplayDidChange_;
    platform::Slot<SpringBoard, void(std::function<void()>)> simulateHomeButtonPress_;
    platform::Slot<SpringBoard, void()> handleMenuButtonEvent_;
    platform::Slot<SBApplication, void()> willActivate_;
    platform::Slot<SBApplication, void()> didActivate_;
    platform::Slot<SBApplication, void(bool)> willDeactivateForEventsOnly_;
    platform::Slot<SBDeckSwitcherViewController, void(bool)> switcherViewDidAppear_;
    platform::Slot<SBDeckSwitcherViewController, void(bool)> switcherViewWillAppear_;
    platform::Slot<SBDeckSwitcherViewController, void(bool)> switcherViewDidDisappear_;
    platform::Slot<SBDeckSwitcherViewController, void(Ref<SBDisplayItem>, Ref<NSObject>, std::function<void()>)>
        animateDismissal_;
    platform::Slot<SBDeckSwitcherViewController, void(Ref<SBDisplayItem>, std::int64_t, std::function<void()>)>
        removeDisplayItem_;
    platform::Slot<SBLockScreenManager, void(int, Ref<NSObject>)> finishUIUnlock_;
    platform::Slot<SBLockScreenManager, void(bool)> setUILocked_;
    platform::Slot<SBHomeHardwareButton, void(Ref<NSObject>)> singlePressUp_;
};

}  // namespace tarnwick
