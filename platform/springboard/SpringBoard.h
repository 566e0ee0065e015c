// SpringBoard's application object and its process: the home screen, the lock screen and the
// alerts, the applications it launches and brings to the front, the home button and the
// orientation of the screen, with the messages a library may replace.
#pragma once

#include "core/UIOrientation.h"
#include "runtime/Message.h"
#include "springboard/ScreenComposition.h"
#include "uikit/UIApplication.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SBApplication;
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
    // Starts the application when it is not running; suspended NO also brings it to the
    // front. YES when SpringBoard knows the identifier.
    static constexpr platform::Message<SpringBoard, bool(std::optional<std::string>, bool)>
        kLaunchApplicationWithIdentifierSuspended{"launchApplicationWithIdentifier:suspended:"};
    // The three ways a home-button press reaches SpringBoard; each one's own implementation is
    // the home action (performHomeAction), the first then calls its completion when given.
    static constexpr platform::Message<SpringBoard, void(std::function<void()>)>
        kSimulateHomeButtonPressWithCompletion{"_simulateHomeButtonPressWithCompletion:"};
    static constexpr platform::Message<SpringBoard, void()> kHandleMenuButtonEvent{
        "_handleMenuButtonEvent"};
    // Sent by SpringBoard to itself after the front application changed; the argument is the
    // new front application, or none for the home screen.
    static constexpr platform::Message<SpringBoard, void(Ref<NSObject>)> kFrontDisplayDidChange{
        "frontDisplayDidChange:"};
    // Sent by SpringBoard to itself whenever the orientation the screen is seen in changes,
    // the interface orientation carried as a plain 32-bit number.
    static constexpr platform::Message<SpringBoard, void(int, double)>
        kNoteInterfaceOrientationChangedDuration{"noteInterfaceOrientationChanged:duration:"};

    static void registerMethods(platform::ObjCClass& cls);

    void applicationDidFinishLaunching(Ref<NSObject> application) {
        kApplicationDidFinishLaunching(*this, std::move(application));
    }
    // Traces "launch BUNDLE" (with " suspended" when suspended) for every request.
    bool launchApplicationWithIdentifierSuspended(std::optional<std::string> identifier, bool suspended);
    // Each traces "home" before the message goes out.
    void _simulateHomeButtonPressWithCompletion(std::function<void()> completion);
    void _handleMenuButtonEvent();
    // _simulateHomeButtonPressWithCompletion: with no completion.
    void _simulateHomeButtonPress() { _simulateHomeButtonPressWithCompletion(nullptr); }
    // The go-home keyboard shortcut: the home action, without a button press.
    void _handleGotoHomeScreenShortcut(const Ref<NSObject>&) { performHomeAction(); }
    void frontDisplayDidChange(Ref<NSObject> display) { kFrontDisplayDidChange(*this, std::move(display)); }
    void noteInterfaceOrientationChangedDuration(UIInterfaceOrientation orientation, double duration) {
        kNoteInterfaceOrientationChangedDuration(*this, static_cast<int>(orientation), duration);
    }

    // Brings an application to the front: it starts if needed (turned to the device's
    // orientation when it can), hears willActivate, becomes the front application with its
    // scene in the foreground and hears didActivate; the application that was in front hears
    // willDeactivateForEventsOnly: NO and its scene goes to the background; then
    // frontDisplayDidChange:. Nothing happens for the application already in front. NO for
    // none.
    bool activateApplication(const Ref<SBApplication>& application);
    // SpringBoard's own home action: while the app switcher shows, it dismisses the switcher
    // to the home screen; otherwise showHomeScreen. While the lock screen covers everything
    // (unlocking takes the user's passcode), it does nothing.
    void performHomeAction();
    // The front application leaves as above, the home screen shows and frontDisplayDidChange:
    // goes out with none. Nothing on the home screen.
    void showHomeScreen();
    // Ends a running application. When it is in front, the home screen takes its place (it
    // hears no deactivation: it is gone) and frontDisplayDidChange: goes out with none.
    void terminateApplication(const Ref<SBApplication>& application);

    // The front application, or none on the home screen.
    Ref<SBApplication> _accessibilityFrontMostApplication() const { return frontApplication_; }
    // The orientation the screen is seen in: the front application's, else SpringBoard's own.
    UIInterfaceOrientation activeInterfaceOrientation() const;
    UIInterfaceOrientation statusBarOrientation() const override { return activeInterfaceOrientation(); }
    // The interface orientation for the device's, unknown when the device lies flat or cannot
    // tell.
    UIInterfaceOrientation interfaceOrientationForCurrentDeviceOrientation() const;

    Ref<UIWindow> homeScreenWindow() const { return homeScreenWindow_; }

    // A process's interface turned: the application's host views take its new screen, and
    // SpringBoard notes a change of the screen's orientation.
    void processInterfaceDidTurn(platform::Process& turned, double duration);

protected:
    // SpringBoard's interface turns with the device on a tablet only: on a phone the home
    // screen stays portrait, though its windows that agree still turn.
    bool interfaceTurnsWithDevice(bool aWindowAgreed) const override;

private:
    void finishLaunching();
    bool launch(const std::optional<std::string>& identifier, bool suspended);
    void homeButtonPressed(const std::function<void()>& completion);
    void deactivate(const Ref<SBApplication>& application);
    // The home screen is in front now: SpringBoard tells itself and notes the orientation.
    void leftForHomeScreen();
    void noteScreenOrientation(double duration);

    Ref<UIWindow> homeScreenWindow_;
    Ref<SBApplication> frontApplication_;
    UIInterfaceOrientation notedScreenOrientation_ = UIInterfaceOrientationPortrait;
};

namespace springboard {

inline constexpr const char* kBundleIdentifier = "com.apple.springboard";

// Starts SpringBoard on the device: its classes (as the system version has them), the
// substrate libraries that match it, the application object's init, then the launch
// (applicationDidFinishLaunching:). On a tablet it then stands in the device's orientation.
platform::Process& boot(platform::Device& device);

// Restarts SpringBoard: every application process is terminated, SpringBoard's process ends
// (its windows, objects, library instances, queued work and Darwin observers go) and boots
// again, locked. The device's files and orientation stay.
platform::Process& respring(platform::Device& device);

// SpringBoard's application object, or none before boot.
Ref<SpringBoard> springBoardApplication(platform::Device& device);

}  // namespace springboard
