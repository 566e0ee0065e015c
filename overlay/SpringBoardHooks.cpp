#include "SpringBoardHooks.h"

#include "Overlay.h"

#include "device/Process.h"

namespace tarnwick {

void SpringBoardHooks::install() {
    platform::Runtime& runtime = overlay_.process().runtime();
    platform::ObjCClass* springBoard = runtime.lookUpClass("SpringBoard");
    platform::ObjCClass* lockScreenManager = runtime.lookUpClass("SBLockScreenManager");

    platform::hookMessage(
        springBoard, SpringBoard::kApplicationDidFinishLaunching,
        [this](SpringBoard& self, Ref<NSObject> application) {
            applicationDidFinishLaunching_(self, application);
            startup_.launchStep(self);
        },
        &applicationDidFinishLaunching_);

    platform::hookMessage(
        lockScreenManager, SBLockScreenManager::kFinishUIUnlockFromSourceWithOptions,
        [this](SBLockScreenManager& self, int source, Ref<NSObject> options) {
            finishUIUnlock_(self, source, options);
            startup_.unlockStep();
        },
        &finishUIUnlock_);
}

}  // namespace tarnwick
