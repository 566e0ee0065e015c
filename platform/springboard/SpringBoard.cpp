#include "springboard/SpringBoard.h"

#include "device/Device.h"
#include "device/Process.h"
#include "springboard/SBAlertItemsController.h"
#include "springboard/SBApplication.h"
#include "springboard/SBLockScreenManager.h"
#include "springboard/SpringBoardViews.h"
#include "uikit/UIWindow.h"

#include <algorithm>

void SpringBoard::registerMethods(platform::ObjCClass& cls) {
    kApplicationDidFinishLaunching.define(
        cls, [](SpringBoard& self, Ref<NSObject>) { self.finishLaunching(); });
}

void SpringBoard::finishLaunching() {
    homeScreenWindow_ = springboard::makeHomeScreenWindow(process());
    homeScreenWindow_->setHidden(false);
    process().sharedInstance<SBLockScreenManager>()->lockScreenWindow();
}

namespace springboard {

namespace {

void registerSpringBoardClasses(platform::Runtime& runtime, double coreFoundationVersion) {
    runtime.classFor<SpringBoard>();
    platform::ObjCClass& controller = runtime.classFor<SBApplicationController>();
    if (coreFoundationVersion < 1348.0) SBApplicationController::registerDisplayIdentifierQuery(controller);
    runtime.classFor<SBApplication>();
    runtime.classFor<SBApplicationIcon>();
    runtime.classFor<SBLockScreenManager>();
    runtime.classFor<SBUserNotificationAlert>();
    runtime.classFor<SBAlertItemsController>();
}

}  // namespace

platform::Process& boot(platform::Device& device) {
    auto process = std::make_unique<platform::Process>(
        device, kBundleIdentifier, "SpringBoard",
        std::vector<std::string>{kBundleIdentifier, "com.apple.UIKit", "com.apple.Foundation",
                                 "com.apple.CoreFoundation"});
    platform::Process& springBoard = *process;
    device.setSpringBoard(std::move(process));
    registerSpringBoardClasses(springBoard.runtime(), device.coreFoundationVersionNumber());
    auto application = springBoard.make<SpringBoard>();
    springBoard.setApplication(application);
    device.loader().loadInto(springBoard);
    application->applicationDidFinishLaunching(application);
    return springBoard;
}

std::vector<Ref<UIWindow>> screenWindows(platform::Device& device) {
    platform::Process* springBoard = device.springBoard();
    if (!springBoard) return {};
    std::vector<Ref<UIWindow>> windows;
    for (const auto& window : springBoard->windows())
        if (!window->layer().hidden) windows.push_back(window);
    std::stable_sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) {
        return a->windowLevel() < b->windowLevel();
    });
    auto lock = springBoard->sharedInstance<SBLockScreenManager>();
    if (lock && lock->isUILocked()) {
        Ref<UIWindow> lockWindow = lock->lockScreenWindow();
        std::erase_if(windows, [&](const Ref<UIWindow>& window) {
            return window != lockWindow &&
                   (window->windowLevel() < lockWindow->windowLevel() || !window->isSecure());
        });
    }
    return windows;
}

}  // namespace springboard

namespace springboard {

std::int64_t screenOrientation(platform::Device& device) {
    platform::Process* springBoard = device.springBoard();
    return springBoard ? springBoard->sharedApplication()->statusBarOrientation() : 1;
}

}  // namespace springboard
