// The replacements of SpringBoard's methods, installed once at load, each keeping the
// implementation it replaced.
#pragma once

#include "Startup.h"

#include "runtime/Message.h"
#include "springboard/SBLockScreenManager.h"
#include "springboard/SpringBoard.h"

namespace tarnwick {

class Overlay;

class SpringBoardHooks {
public:
    explicit SpringBoardHooks(Overlay& overlay) : overlay_(overlay), startup_(overlay) {}
    void install();

private:
    Overlay& overlay_;
    Startup startup_;
    platform::Slot<SpringBoard, void(Ref<NSObject>)> applicationDidFinishLaunching_;
    platform::Slot<SBLockScreenManager, void(int, Ref<NSObject>)> finishUIUnlock_;
};

}  // namespace tarnwick
