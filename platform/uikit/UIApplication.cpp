#include "uikit/UIApplication.h"

#include "device/Device.h"
#include "device/Process.h"
#include "uikit/UIWindow.h"

void UIApplication::registerMethods(platform::ObjCClass& cls) {
    kInit.define(cls, [](UIApplication& self) { return self.ref<UIApplication>(); });
}

Ref<UIApplication> UIApplication::sharedApplication(platform::Process& process) {
    return process.sharedApplication();
}

std::string UIApplication::displayIdentifier(platform::Process& process) {
    return process.bundleIdentifier();
}

std::string UIApplication::displayIdentifier() const { return process().bundleIdentifier(); }

bool UIApplication::openURL(const std::string& url) {
    if (url.empty()) return false;
    process().device().trace("openURL " + url);
    process().device().noteOpenedURL(url);
    return true;
}

std::vector<Ref<UIWindow>> UIApplication::windows() const { return process().windows(); }

Ref<UIWindow> UIApplication::keyWindow() const { return process().keyWindow(); }

void UIApplication::setStatusBarOrientation(std::int64_t orientation, double duration) {
    if (orientation == interfaceOrientation_) return;
    interfaceOrientation_ = orientation;
    process().device().interfaceDidTurn(process(), duration);
}

void UIApplication::deviceOrientationDidChange(std::int64_t orientation) {
    if (orientation < 1 || orientation > 4) return;
    std::vector<Ref<UIWindow>> agreeing;
    for (const Ref<UIWindow>& window : windows())
        if (!window->layer().hidden && window->agreesToRotateTo(orientation)) agreeing.push_back(window);
    if (interfaceTurnsWithDevice(!agreeing.empty()))
        setStatusBarOrientation(orientation, UIWindow::kRotationDuration);
    for (const Ref<UIWindow>& window : agreeing)
        if (window->interfaceOrientation() != orientation)
            window->rotateToInterfaceOrientation(orientation, UIWindow::kRotationDuration);
}

namespace platform {

Ref<UIApplication> UIApplicationMain(Process& process, const Ref<UIApplication>& application) {
    process.device().loader().loadInto(process);
    Ref<UIApplication> initialised = application->init();
    process.setApplication(initialised ? initialised : application);
    return process.sharedApplication();
}

}  // namespace platform
