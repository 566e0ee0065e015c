// The lock screen: whether the user interface is locked, and the two steps SpringBoard
// takes when it changes (both messages the system may replace).
#pragma once

#include "runtime/Message.h"

class UIWindow;

class SBLockScreenManager : public NSObject {
public:
    static constexpr const char* className = "SBLockScreenManager";
    using Super = NSObject;

    static constexpr platform::Message<SBLockScreenManager, void(bool)> kSetUILocked{
        "_setUILocked:"};
    static constexpr platform::Message<SBLockScreenManager, void(int, Ref<NSObject>)>
        kFinishUIUnlockFromSourceWithOptions{"_finishUIUnlockFromSource:withOptions:"};

    static void registerMethods(platform::ObjCClass& cls);

    bool isUILocked() const { return locked_; }
    // What the user does: unlock runs _setUILocked: NO and then _finishUIUnlockFromSource:;
    // lock runs _setUILocked: YES.
    void unlockUIFromSource(int source);
    void lockUI();

    void _setUILocked(bool locked) { kSetUILocked(*this, locked); }
    void _finishUIUnlockFromSourceWithOptions(int source, Ref<NSObject> options) {
        kFinishUIUnlockFromSourceWithOptions(*this, source, std::move(options));
    }

    // The lock screen's own window, shown while locked.
    Ref<UIWindow> lockScreenWindow();

private:
    void setLocked(bool locked);
    bool locked_ = true;
    Ref<UIWindow> window_;
};
