/*
 * Handles SpringBoard's home button. A press traces "home", then sends singlePressUp:, whose
 * default implementation asks SpringBoard to perform its home action. pressHomeButton uses the
 * button object when SpringBoard's process has one. Otherwise it falls back to SpringBoard's
 * menu-button handler.
 */
#include "springboard/SBHomeHardwareButton.h"

#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/SpringBoard.h"

void SBHomeHardwareButton::registerMethods(platform::ObjCClass& cls) {
    kSinglePressUp.define(cls, [](SBHomeHardwareButton& self, Ref<NSObject>) {
        if (auto springBoard = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(self.process())))
            springBoard->performHomeAction();
    });
}

void SBHomeHardwareButton::singlePressUp(Ref<NSObject> event) {
    process().device().trace("home");
    kSinglePressUp(*this, std::move(event));
}

namespace springboard {

// True for a version of 1348.0 or above.
bool hasHomeHardwareButton(double coreFoundationVersion) { return coreFoundationVersion >= 1348.0; }

void pressHomeButton(platform::Device& device) {
    platform::Process* process = device.springBoard();
    // Before boot nothing is traced or sent.
    if (!process) return;
    if (auto button = process->sharedInstance<SBHomeHardwareButton>()) {
        button->singlePressUp(nullptr);
    } else if (auto springBoard = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(*process))) {
        springBoard->_handleMenuButtonEvent();
    }
}

}  // namespace springboard
