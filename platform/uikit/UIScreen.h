// The main screen and the current device, one of each per process, as the platform reports
// them to that process.
#pragma once

#include "core/Geometry.h"
#include "core/UIOrientation.h"
#include "runtime/Message.h"

#include <cstdint>
#include <optional>
#include <string>

class UITapticEngine;

class UIScreen : public NSObject {
public:
    static constexpr const char* className = "UIScreen";
    using Super = NSObject;

    static Ref<UIScreen> mainScreen(platform::Process& process);
    // In points, portrait: the device's screen as the process sees it.
    CGRect bounds() const;
    double scale() const { return 2; }
};

enum UIUserInterfaceIdiom : std::int64_t {
    UIUserInterfaceIdiomPhone = 0,
    UIUserInterfaceIdiomPad = 1,
};

class UIDevice : public NSObject {
public:
    static constexpr const char* className = "UIDevice";
    using Super = NSObject;

    static constexpr platform::Message<UIDevice, Ref<UITapticEngine>()> kTapticEngine{"_tapticEngine"};

    static void registerMethods(platform::ObjCClass& cls);
    static Ref<UIDevice> currentDevice(platform::Process& process);

    // The device's physical orientation, unless setValue:forKey: "orientation" overrode it
    // for this process since the device last turned.
    UIDeviceOrientation orientation() const;
    // setValue:forKey: "orientation" with a number, read as a device orientation: a turn of
    // the device as this process sees it. When the value differs from the orientation the
    // process saw, the process hears of the turn (UIApplication::deviceOrientationDidChange)
    // and its windows that agree rotate.
    void setOrientationValue(std::int64_t value);
    void clearOrientationOverride() { orientationOverride_.reset(); }

    std::int64_t userInterfaceIdiom() const;
    // identifierForVendor.UUIDString: none while the system gives no vendor identifier.
    std::optional<std::string> identifierForVendorUUIDString() const;
    std::string name() const;
    std::string systemVersion() const;
    // The private taptic engine: the process's one engine on a device that has one, else none.
    Ref<UITapticEngine> _tapticEngine() { return kTapticEngine(*this); }

private:
    std::optional<UIDeviceOrientation> orientationOverride_;
};
