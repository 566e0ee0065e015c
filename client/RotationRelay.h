// The client's rotation traffic with the overlay. When the application object is
// initialised, four per-application notices are registered under the application's own
// identifier; the overlay posts one each time it pins the application, and its receiver turns
// every window of the application. On system version 10 every view controller about to
// animate a rotation reports it to SpringBoard ("TWRotationBegan", then "TWRotationCompleted"
// once the rotation's duration has passed), apart from the overlay's own TWViewController;
// when that controller's interface orientation is set, SpringBoard's device orientation
// follows it.
#pragma once

#include "runtime/Message.h"
#include "uikit/UIApplication.h"
#include "uikit/UIViewController.h"

#include <cstdint>

namespace platform {
class Process;
}

namespace tarnwick {

class Client;

class RotationRelay {
public:
    explicit RotationRelay(Client& client) : client_(client) {}

    // Replaces UIApplication's init, then UIViewController's
    // willAnimateRotationToInterfaceOrientation:duration: and setInterfaceOrientation:, the
    // class looked up once for both.
    void install();

private:
    // The four notices under "<identifier>TW...Rotate"; `initialised` is what the replaced
    // init returned.
    void registerRotationNotices(const Ref<UIApplication>& initialised);
    void announceRotation(UIViewController& controller, UIInterfaceOrientation orientation, double duration);
    void setInterfaceOrientation(UIViewController& controller, UIInterfaceOrientation orientation);

    Client& client_;
    platform::Slot<UIApplication, Ref<UIApplication>()> init_;
    platform::Slot<UIViewController, void(std::int64_t, double)> willAnimateRotation_;
    platform::Slot<UIViewController, void(std::int64_t)> setInterfaceOrientation_;
};

}  // namespace tarnwick

// The four receivers, exported by the library under these names. The library keeps nothing
// for a process in globals, so a receiver cannot take no arguments as on the device: each is
// given the process it runs in, by the Darwin observer that the init replacement registers
// for that process. Each turns every window of the process's application, over 0.45 s.
extern "C" {
void receivedLandscapeLeftRotate(platform::Process& process);
void receivedLandscapeRightRotate(platform::Process& process);
void receivedPortraitRotate(platform::Process& process);
void receivedUpsideDownRotate(platform::Process& process);
}
