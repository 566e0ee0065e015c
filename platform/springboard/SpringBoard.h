// SpringBoard's application object and its process: the home screen, the lock screen and the
// alerts, with the messages the system may replace.
#pragma once

#include "runtime/Message.h"
#include "uikit/UIApplication.h"

#include <cstdint>
#include <memory>
#include <vector>

class UIWindow;

namespace platform {
class Device;
class Process;
}  // namespace platform

class SpringBoard : public UIApplication {
public:
    static constexpr const char* className = "SpringBoard";
    using Super = UIApplication;

    static constexpr platform::Message<SpringBoard, void(Ref<NSObject>)>
        kApplicationDidFinishLaunching{"applicationDidFinishLaunching:"};

    static void registerMethods(platform::ObjCClass& cls);

    void applicationDidFinishLaunching(Ref<NSObject> application) {
        kApplicationDidFinishLaunching(*this, std::move(application));
    }

    Ref<UIWindow> homeScreenWindow() const { return homeScreenWindow_; }

private:
    void finishLaunching();
    Ref<UIWindow> homeScreenWindow_;
};

namespace springboard {

inline constexpr const char* kBundleIdentifier = "com.apple.springboard";

// Starts SpringBoard on the device: its classes (as the system version has them), the
// substrate libraries that match it, then the launch (applicationDidFinishLaunching:).
platform::Process& boot(platform::Device& device);

// What the screen shows, bottom to top: the home screen (or the front application's
// windows), then SpringBoard's windows by level; while locked, the lock screen covers every
// window below it and every window that is not secure.
std::vector<Ref<UIWindow>> screenWindows(platform::Device& device);

// The interface orientation the screen is seen in: the front application's, else
// SpringBoard's own.
std::int64_t screenOrientation(platform::Device& device);

}  // namespace springboard
