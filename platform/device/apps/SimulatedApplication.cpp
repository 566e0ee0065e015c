/*
 * Starts a simulated application: adds its process to the device, registers its kind's classes,
 * runs UIApplicationMain, and gives the application a delegate holding a key window the size of
 * the main screen, whose root is the kind's first screen. Classes are registered before
 * UIApplicationMain because the kind's registerClasses must run before the substrate libraries
 * load. The returned process is owned by the device.
 */
#include "device/apps/SimulatedApplication.h"

#include "device/apps/ApplicationKind.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include <memory>
#include <vector>

namespace apps {

namespace {

// The application's delegate, which keeps its window.
class AppDelegate : public NSObject {
public:
    static constexpr const char* className = "AppDelegate";
    using Super = NSObject;

    // Held here so the window outlives startApplicationProcess's locals.
    Ref<UIWindow> window;
};

}  // namespace

platform::Process& startApplicationProcess(platform::Device& device,
                                           const std::string& bundleIdentifier,
                                           const std::string& name) {
    // Linked libraries: the application's own identifier, then UIKit, Foundation and
    // CoreFoundation; a library filtered on UIKit therefore loads into every application.
    platform::Process& process = device.addApplicationProcess(std::make_unique<platform::Process>(
        device, bundleIdentifier, name,
        std::vector<std::string>{bundleIdentifier, "com.apple.UIKit", "com.apple.Foundation",
                                 "com.apple.CoreFoundation"}));
    const ApplicationKind kind = applicationKind(bundleIdentifier);
    kind.registerClasses(process.runtime());
    const Ref<UIApplication> application = platform::UIApplicationMain(process, process.make<UIApplication>());
    auto delegate = process.make<AppDelegate>();
    delegate->window = process.make<UIWindow>(UIScreen::mainScreen(process)->bounds());
    delegate->window->setWindowLevel(0);
    // The kind makes the first screen with the application's name, e.g. the plain kind's
    // AppViewController.
    delegate->window->setRootViewController(kind.makeRootViewController(process, name));
    delegate->window->makeKeyAndVisible();
    application->setDelegate(delegate);
    return process;
}

}  // namespace apps
