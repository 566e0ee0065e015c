/*
 * Builds the bottom-to-top list of windows the screen shows, merging SpringBoard's shown windows
 * with the front application's and then applying the lock screen's cover. Also gives the
 * orientation the screen is seen in, and draws a single application's own display.
 */
#include "springboard/ScreenComposition.h"

#include "core/UIOrientation.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/SBApplication.h"
#include "springboard/SBLockScreenManager.h"
#include "springboard/SpringBoard.h"
#include "uikit/Renderer.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include <algorithm>

namespace springboard {

std::vector<Ref<UIWindow>> visibleWindows(platform::Process& process) {
    std::vector<Ref<UIWindow>> windows;
    // The layer's state: a window may answer isHidden differently from what it shows.
    for (const auto& window : UIApplication::windows(process))
        if (!window->layer().hidden) windows.push_back(window);
    // Stable, so windows of equal level keep the order UIApplication::windows gives them.
    std::stable_sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) {
        return a->windowLevel() < b->windowLevel();
    });
    return windows;
}

std::vector<Ref<UIWindow>> screenWindows(platform::Device& device) {
    platform::Process* springBoardProcess = device.springBoard();
    // Before boot the screen shows nothing.
    if (!springBoardProcess) return {};
    std::vector<Ref<UIWindow>> windows = visibleWindows(*springBoardProcess);
    auto springBoard = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(*springBoardProcess));
    const Ref<SBApplication> front = springBoard ? springBoard->_accessibilityFrontMostApplication() : nullptr;
    // This applies only when the front application has a process; otherwise SpringBoard's windows
    // stay whole. Example: SpringBoard levels -1, 0 and 1000 plus application windows give the
    // application windows, then 0, then 1000.
    if (platform::Process* application = front ? device.applicationProcess(front->bundleIdentifier()) : nullptr) {
        std::erase_if(windows, [](const Ref<UIWindow>& window) { return window->windowLevel() < 0; });
        const std::vector<Ref<UIWindow>> own = visibleWindows(*application);
        windows.insert(windows.begin(), own.begin(), own.end());
    }
    auto lock = springBoardProcess->sharedInstance<SBLockScreenManager>();
    if (lock && lock->isUILocked()) {
        Ref<UIWindow> lockWindow = lock->lockScreenWindow();
        // The lock window stays; other windows stay only if they are at or above its level and
        // secure.
        std::erase_if(windows, [&](const Ref<UIWindow>& window) {
            return window != lockWindow &&
                   (window->windowLevel() < lockWindow->windowLevel() || !window->isSecure());
        });
    }
    return windows;
}

UIInterfaceOrientation screenOrientation(platform::Device& device) {
    platform::Process* springBoard = device.springBoard();
    // No SpringBoard gives portrait.
    const Ref<UIApplication> application = springBoard ? UIApplication::sharedApplication(*springBoard) : nullptr;
    // SpringBoard's status bar orientation is the screen's.
    return application ? application->statusBarOrientation() : UIInterfaceOrientationPortrait;
}

void drawApplicationDisplay(cairo_t* context, platform::Process& application) {
    const Ref<UIApplication> object = UIApplication::sharedApplication(application);
    if (!object) return;
    // Size and orientation come from the application itself, not from SpringBoard or the device.
    platform::drawWindows(context, visibleWindows(application), UIScreen::mainScreen(application)->bounds().size,
                          object->statusBarOrientation());
}

}  // namespace springboard
