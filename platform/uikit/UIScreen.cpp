/*
 * Answers screen and device queries from the process's view of its device. Each accessor reads
 * that device's configuration or state, and the screen, device and taptic engine come from the
 * process's shared instances. The orientation can be overridden for the process. Setting it stores
 * the override first and tells the application only when the value changed, so the application
 * already reads the new orientation when it hears of the turn.
 */
#include "uikit/UIScreen.h"

#include "runtime/Device.h"
#include "runtime/Process.h"
#include "uikit/UIApplication.h"
#include "uikit/UITapticEngine.h"

Ref<UIScreen> UIScreen::mainScreen(platform::Process& process) {
    return process.sharedInstance<UIScreen>();
}

CGRect UIScreen::bounds() const {
    const CGSize size = process().device().config().screenSize;
    return {{0, 0}, size};
}

void UIDevice::registerMethods(platform::ObjCClass& cls) {
    kTapticEngine.define(cls, [](UIDevice& device) -> Ref<UITapticEngine> {
        platform::Process& process = device.process();
        // On a device without a taptic engine the getter returns none and never creates the shared
        // engine.
        if (!process.device().config().tapticEngineAvailable()) return nullptr;
        return process.sharedInstance<UITapticEngine>();
    });
}

Ref<UIDevice> UIDevice::currentDevice(platform::Process& process) {
    return process.sharedInstance<UIDevice>();
}

UIDeviceOrientation UIDevice::orientation() const {
    return orientationOverride_ ? *orientationOverride_ : process().device().orientation();
}

void UIDevice::setOrientationValue(std::int64_t value) {
    const UIDeviceOrientation orientation = static_cast<UIDeviceOrientation>(value);
    // Read before the override is stored, so `before` is what the process saw, whether that was an
    // earlier override or the device.
    const UIDeviceOrientation before = this->orientation();
    orientationOverride_ = orientation;
    // The override is kept even when the value is unchanged; only the notification is skipped.
    if (orientation == before) return;
    if (const Ref<UIApplication> application = UIApplication::sharedApplication(process()))
        application->deviceOrientationDidChange(orientation);
}

std::int64_t UIDevice::userInterfaceIdiom() const {
    return process().device().config().idiom == platform::Idiom::tablet ? UIUserInterfaceIdiomPad
                                                                        : UIUserInterfaceIdiomPhone;
}

std::optional<std::string> UIDevice::identifierForVendorUUIDString() const {
    return process().device().config().vendorIdentifier;
}

std::string UIDevice::name() const { return process().device().config().deviceName; }

std::string UIDevice::systemVersion() const { return process().device().config().systemVersion; }
