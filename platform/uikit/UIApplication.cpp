/*
 * Keeps UIKit state per process in the process's framework state, answers the application's class
 * queries from it, and turns device orientation changes into interface and window rotations.
 * Windows and the key window are held weakly, so the list reports only windows still alive, in the
 * order they were first reported. The application object is held strongly once UIApplicationMain
 * sets it.
 */
#include "uikit/UIApplication.h"

#include "core/UIOrientation.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "uikit/UIWindow.h"

namespace {

// What UIKit keeps for a process: its shared application object and its windows.
struct ApplicationState {
    Ref<UIApplication> application;
    // Weak, so the list never keeps a window alive; dead entries stay but are skipped.
    std::vector<WeakRef<UIWindow>> windows;
    WeakRef<UIWindow> keyWindow;
};

ApplicationState& stateOf(const platform::Process& process) {
    return process.frameworkState<ApplicationState>();
}

}  // namespace

void UIApplication::registerMethods(platform::ObjCClass& cls) {
    kInit.define(cls, [](UIApplication& self) { return self.ref<UIApplication>(); });
}

Ref<UIApplication> UIApplication::sharedApplication(const platform::Process& process) {
    return stateOf(process).application;
}

std::vector<Ref<UIWindow>> UIApplication::windows(const platform::Process& process) {
    std::vector<Ref<UIWindow>> live;
    for (const auto& window : stateOf(process).windows)
        if (auto strong = window.lock()) live.push_back(std::move(strong));
    return live;
}

Ref<UIWindow> UIApplication::keyWindow(const platform::Process& process) {
    return stateOf(process).keyWindow.lock();
}

void UIApplication::windowWasMade(const Ref<UIWindow>& window) {
    auto& windows = stateOf(window->process()).windows;
    // A window reported twice keeps its first place.
    for (const auto& known : windows)
        if (known.lock() == window) return;
    windows.push_back(window);
}

void UIApplication::windowBecameKey(const Ref<UIWindow>& window) { stateOf(window->process()).keyWindow = window; }

std::string UIApplication::displayIdentifier(platform::Process& process) {
    return process.bundleIdentifier();
}

std::string UIApplication::displayIdentifier() const { return process().bundleIdentifier(); }

bool UIApplication::openURL(const std::string& url) {
    // An empty address is neither traced nor recorded.
    if (url.empty()) return false;
    process().device().trace("openURL " + url);
    process().device().noteOpenedURL(url);
    return true;
}

std::vector<Ref<UIWindow>> UIApplication::windows() const { return windows(process()); }

void UIApplication::setStatusBarOrientation(UIInterfaceOrientation orientation, double duration) {
    // Without a change nothing is reported to the device.
    if (orientation == interfaceOrientation_) return;
    interfaceOrientation_ = orientation;
    process().device().interfaceDidTurn(process(), duration);
}

void UIApplication::deviceOrientationDidChange(UIDeviceOrientation deviceOrientation) {
    const UIInterfaceOrientation orientation = UIInterfaceOrientationForDeviceOrientation(deviceOrientation);
    if (orientation == UIInterfaceOrientationUnknown) return;
    std::vector<Ref<UIWindow>> agreeing;
    for (const Ref<UIWindow>& window : windows())
        if (!window->layer().hidden && window->agreesToRotateTo(orientation)) agreeing.push_back(window);
    // When an override of interfaceTurnsWithDevice says no, the interface stays put while the
    // agreeing windows still rotate below.
    if (interfaceTurnsWithDevice(!agreeing.empty()))
        setStatusBarOrientation(orientation, UIWindow::kRotationDuration);
    for (const Ref<UIWindow>& window : agreeing)
        if (window->interfaceOrientation() != orientation)
            window->rotateToInterfaceOrientation(orientation, UIWindow::kRotationDuration);
}

namespace platform {

Ref<UIApplication> UIApplicationMain(Process& process, const Ref<UIApplication>& application) {
    process.device().loadLibraries(process);
    // init may answer another object or none; the object passed in is kept when it answers none.
    Ref<UIApplication> initialised = application->init();
    stateOf(process).application = initialised ? initialised : application;
    return stateOf(process).application;
}

}  // namespace platform
