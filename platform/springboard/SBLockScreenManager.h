// The lock screen: whether the user interface is locked, the two steps SpringBoard takes when
// it changes (both messages a library may replace), and the bulletins that arrived while
// locked.
#pragma once

#include "runtime/Message.h"

#include <vector>

class BBBulletin;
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

    // The bulletins listed on the lock screen, in order of arrival; unlocking clears them.
    const std::vector<Ref<BBBulletin>>& bulletins() const { return bulletins_; }
    void addBulletin(const Ref<BBBulletin>& bulletin) { bulletins_.push_back(bulletin); }

private:
    void setLocked(bool locked);
    bool locked_ = true;
    Ref<UIWindow> window_;
    std::vector<Ref<BBBulletin>> bulletins_;
};
