// The home button. From iOS 10 on, SpringBoard hears a press through SBHomeHardwareButton's
// singlePressUp:; iOS 9 sends _handleMenuButtonEvent to SpringBoard instead.
#pragma once

#include "runtime/Message.h"

namespace platform {
class Device;
}

class SBHomeHardwareButton : public NSObject {
public:
    static constexpr const char* className = "SBHomeHardwareButton";
    using Super = NSObject;

    // The event may be none. The platform's own implementation is SpringBoard's home action.
    static constexpr platform::Message<SBHomeHardwareButton, void(Ref<NSObject>)> kSinglePressUp{
        "singlePressUp:"};

    static void registerMethods(platform::ObjCClass& cls);

    // Traces "home", then sends the message (a replacement that consumes the press is traced).
    void singlePressUp(Ref<NSObject> event);
};

namespace springboard {

// The class is there from iOS 10 (CoreFoundation 1348) on.
bool hasHomeHardwareButton(double coreFoundationVersion);

// A press of the hardware button as the system version delivers it: singlePressUp: where
// SBHomeHardwareButton exists, else _handleMenuButtonEvent. Nothing before SpringBoard boots.
void pressHomeButton(platform::Device& device);

}  // namespace springboard
