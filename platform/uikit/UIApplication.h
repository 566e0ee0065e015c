// The application object of a process (UIApplication sharedApplication). SpringBoard's own
// application object derives from it.
#pragma once

#include "core/UIOrientation.h"
#include "runtime/Message.h"
#include "uikit/UIView.h"

#include <string>
#include <vector>

class UIWindow;

class UIApplication : public UIResponder {
public:
    static constexpr const char* className = "UIApplication";
    using Super = UIResponder;

    // Sent once to the new application object before it becomes the shared one; the result
    // is the object the process goes on with.
    static constexpr platform::Message<UIApplication, Ref<UIApplication>()> kInit{"init"};

    static void registerMethods(platform::ObjCClass& cls);

    // The process's shared application object; none before UIApplicationMain.
    static Ref<UIApplication> sharedApplication(const platform::Process& process);
    // The windows made in the process, in the order they were made (a window lives as long as
    // its owner keeps it), and the key window among them.
    static std::vector<Ref<UIWindow>> windows(const platform::Process& process);
    static Ref<UIWindow> keyWindow(const platform::Process& process);
    // A window reports that it was made, and that it became the key window.
    static void windowWasMade(const Ref<UIWindow>& window);
    static void windowBecameKey(const Ref<UIWindow>& window);

    Ref<UIApplication> init() { return kInit(*this); }

    // The bundle identifier of the running application, as the class (+displayIdentifier) and
    // the object (-displayIdentifier) report it.
    static std::string displayIdentifier(platform::Process& process);
    std::string displayIdentifier() const;

    // The application's delegate, kept for the life of the process (it owns the
    // application's windows).
    Ref<NSObject> delegate() const { return delegate_; }
    void setDelegate(Ref<NSObject> delegate) { delegate_ = std::move(delegate); }

    // openURL: the system opens the address (its browser for a web page); the device keeps
    // every address opened. NO for an empty address.
    bool openURL(const std::string& url);

    std::vector<Ref<UIWindow>> windows() const;

    // The orientation this process's own interface stands in.
    UIInterfaceOrientation ownInterfaceOrientation() const { return interfaceOrientation_; }
    // The same; SpringBoard answers the orientation of the screen instead.
    virtual UIInterfaceOrientation statusBarOrientation() const { return interfaceOrientation_; }
    // A change is reported to SpringBoard (Device::interfaceDidTurn) with the duration of the
    // rotation that makes it.
    void setStatusBarOrientation(UIInterfaceOrientation orientation, double duration = 0);

    // The device turned to `orientation` as this process sees it. For a position the
    // interface can stand in, each visible window is asked the three autorotation queries
    // for that interface orientation, once each, in the order of the windows; the interface
    // turns when interfaceTurnsWithDevice says so; then each window that agreed and stands in
    // another orientation rotates. Unknown, face up and face down turn nothing.
    void deviceOrientationDidChange(UIDeviceOrientation orientation);

protected:
    // Whether the interface follows a turn of the device: an application's does when one of
    // its windows agreed to turn.
    virtual bool interfaceTurnsWithDevice(bool aWindowAgreed) const { return aWindowAgreed; }

private:
    UIInterfaceOrientation interfaceOrientation_ = UIInterfaceOrientationPortrait;
    Ref<NSObject> delegate_;
};

namespace platform {
// UIApplicationMain: the substrate libraries that match the process load, then the
// application object is sent init and becomes the shared application (the object init
// answered, or the one made when it answered none).
Ref<UIApplication> UIApplicationMain(Process& process, const Ref<UIApplication>& application);
}  // namespace platform
