/*
 * Locking and unlocking go out as the replaceable messages; only _setUILocked:'s own
 * implementation changes the state, the window and the bulletins.
 */
#include "springboard/SBLockScreenManager.h"

#include "runtime/Process.h"
#include "springboard/SpringBoardViews.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

void SBLockScreenManager::registerMethods(platform::ObjCClass& cls) {
    // A library replacing this message decides whether the state changes at all.
    kSetUILocked.define(cls, [](SBLockScreenManager& self, bool locked) { self.setLocked(locked); });
    kFinishUIUnlockFromSourceWithOptions.define(cls, [](SBLockScreenManager&, int, Ref<NSObject>) {});
}

void SBLockScreenManager::unlockUIFromSource(int source) {
    // Already unlocked: no message is sent.
    if (!locked_) return;
    _setUILocked(false);
    _finishUIUnlockFromSourceWithOptions(source, nullptr);
}

void SBLockScreenManager::lockUI() {
    if (!locked_) _setUILocked(true);
}

void SBLockScreenManager::setLocked(bool locked) {
    locked_ = locked;
    if (!locked) bulletins_.clear();
    lockScreenWindow()->setHidden(!locked);
}

Ref<UIWindow> SBLockScreenManager::lockScreenWindow() {
    // Made on first request, hidden unless locked.
    if (!window_) {
        window_ = springboard::makeLockScreenWindow(process());
        window_->setHidden(!locked_);
    }
    return window_;
}
