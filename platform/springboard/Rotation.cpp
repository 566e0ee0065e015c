/*
 * Turns the device and passes the turn to SpringBoard's process and the front application's
 * process through each one's shared application object. rotateDevice stores the orientation on the
 * device and clears every process's orientation override. Only for a valid interface orientation,
 * and only once SpringBoard exists, does it notify SpringBoard and then the front application.
 * turnApplicationToDevice brings one application in line with the device's current orientation.
 * turnSpringBoardToDevice does the same for SpringBoard, but only on a tablet.
 */
#include "springboard/Rotation.h"

#include "core/UIOrientation.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/SBApplication.h"
#include "springboard/SpringBoard.h"
#include "uikit/UIScreen.h"

#include <vector>

namespace springboard {

namespace {

bool isTablet(platform::Process& process) {
    return UIDevice::currentDevice(process)->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}

// A process without a shared application object is not notified.
void hearTurn(platform::Process& process, UIDeviceOrientation orientation) {
    if (auto application = UIApplication::sharedApplication(process))
        application->deviceOrientationDidChange(orientation);
}

}  // namespace

void turnApplicationToDevice(platform::Process& application) {
    const UIDeviceOrientation orientation = application.device().orientation();
    const UIInterfaceOrientation interfaceOrientation =
        UIInterfaceOrientationForDeviceOrientation(orientation);
    auto shared = UIApplication::sharedApplication(application);
    // Skipped when the device's orientation maps to UIInterfaceOrientationUnknown, or when the
    // interface already stands that way, so a repeat call sends nothing.
    if (shared && interfaceOrientation != UIInterfaceOrientationUnknown &&
        shared->ownInterfaceOrientation() != interfaceOrientation)
        shared->deviceOrientationDidChange(orientation);
}

void turnSpringBoardToDevice(platform::Process& springBoard) {
    if (isTablet(springBoard)) turnApplicationToDevice(springBoard);
}

bool rotateDevice(platform::Device& device, UIDeviceOrientation orientation) {
    // The range check runs before anything is stored, so an out-of-range value leaves the device
    // and every process untouched.
    if (orientation < UIDeviceOrientationUnknown || orientation > UIDeviceOrientationFaceDown) return false;
    device.setOrientation(orientation);
    std::vector<platform::Process*> processes = device.applicationProcesses();
    if (device.springBoard()) processes.push_back(device.springBoard());
    // Overrides are cleared in every process, including those that are never told of the turn.
    for (platform::Process* process : processes) UIDevice::currentDevice(*process)->clearOrientationOverride();
    // Even here the new orientation is kept and the call reports success; it just turns no
    // interface.
    if (!UIDeviceOrientationIsValidInterfaceOrientation(orientation) || !device.springBoard()) return true;
    // SpringBoard is told first, then the front application, if it has a running process.
    hearTurn(*device.springBoard(), orientation);
    const Ref<SpringBoard> springBoard = springBoardApplication(device);
    const Ref<SBApplication> front = springBoard ? springBoard->_accessibilityFrontMostApplication() : nullptr;
    if (platform::Process* application = front ? front->applicationProcess() : nullptr)
        hearTurn(*application, orientation);
    return true;
}

}  // namespace springboard
