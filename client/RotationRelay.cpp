#include "RotationRelay.h"

#include "Client.h"
#include "Replacements.h"
#include "TWHelper.h"

#include "core/UIOrientation.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include <cmath>
#include <cstdio>

namespace tarnwick {

namespace {

constexpr double kWindowRotationDuration = 0.45;

// The orientation every window of the application turns to, by notice.
void rotateEveryWindow(platform::Process& process, UIInterfaceOrientation orientation) {
    const Ref<UIApplication> application = UIApplication::sharedApplication(process);
    if (!application) return;
    // The list is taken once: a window made while the others turn is left as it is.
    for (const Ref<UIWindow>& window : application->windows())
        window->_setRotatableViewOrientationUpdateStatusBarDurationForce(orientation, true,
                                                                        kWindowRotationDuration, true);
}

struct RotationNotice {
    const char* suffix;
    void (*receiver)(platform::Process&);
};

// In the order they are registered.
constexpr RotationNotice kRotationNotices[] = {
    {kLandscapeLeftRotateSuffix, receivedLandscapeLeftRotate},
    {kLandscapeRightRotateSuffix, receivedLandscapeRightRotate},
    {kPortraitRotateSuffix, receivedPortraitRotate},
    {kUpsideDownRotateSuffix, receivedUpsideDownRotate},
};

// The overlay's own view controller, looked up by name at every call: it exists in SpringBoard
// alone, once the overlay has loaded.
bool isOverlayViewController(const UIViewController& controller) {
    return controller.isKindOfClassNamed(kOverlayViewControllerClassName);
}

// C's "%f".
std::string fixedPoint(double value) {
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", value);
    return text;
}

// The delay dispatch_after is given: the duration in whole nanoseconds, truncated toward
// zero. NaN counts as no delay; a negative one is due at once.
double wholeNanosecondDelay(double seconds) {
    const double nanoseconds = seconds * 1e9;
    if (std::isnan(nanoseconds)) return 0;
    return std::trunc(nanoseconds) / 1e9;
}

}  // namespace

void RotationRelay::install() {
    platform::Runtime& runtime = client_.process().runtime();
    platform::ObjCClass* application = runtime.lookUpClass("UIApplication");
    platform::ObjCClass* viewController = runtime.lookUpClass("UIViewController");

    // The rotation notices are registered once the application object exists.
    installReplacement(
        application, UIApplication::kInit,
        [this](UIApplication& self) {
            Ref<UIApplication> initialised = init_(self);
            registerRotationNotices(initialised);
            return initialised;
        },
        &init_);
    // A view controller about to turn announces the rotation to SpringBoard.
    installReplacement(
        viewController, UIViewController::kWillAnimateRotationToInterfaceOrientationDuration,
        [this](UIViewController& self, std::int64_t orientation, double duration) {
            willAnimateRotation_(self, orientation, duration);
            announceRotation(self, static_cast<UIInterfaceOrientation>(orientation), duration);
        },
        &willAnimateRotation_);
    // The overlay's own controller, when its orientation is set, turns SpringBoard's device.
    installReplacement(
        viewController, UIViewController::kSetInterfaceOrientation,
        [this](UIViewController& self, std::int64_t orientation) {
            setInterfaceOrientation(self, static_cast<UIInterfaceOrientation>(orientation));
        },
        &setInterfaceOrientation_);
}

void RotationRelay::registerRotationNotices(const Ref<UIApplication>& initialised) {
    platform::Process& process = client_.process();
    // Version 10 asks the class, 9 the new object; otherwise there is no identifier, and the
    // names carry the platform's text for none, which nothing posts.
    std::optional<std::string> identifier;
    if (client_.systemMajorVersion == 10) identifier = UIApplication::displayIdentifier(process);
    else if (client_.systemMajorVersion == 9 && initialised) identifier = initialised->displayIdentifier();
    const std::string prefix = describe(identifier);
    for (const RotationNotice& notice : kRotationNotices)
        process.device().darwin().addObserver(
            process, prefix + notice.suffix,
            [&process, receiver = notice.receiver](const std::string&) { receiver(process); },
            platform::SuspensionBehavior::drop);
}

void RotationRelay::announceRotation(UIViewController& controller, UIInterfaceOrientation orientation,
                                     double duration) {
    if (client_.systemMajorVersion != 10) return;
    client_.log(83, LogLevel::error,
                "willAnimateRotationToInterfaceOrientation:" + std::to_string(orientation) +
                    " duration:" + fixedPoint(duration));
    if (isOverlayViewController(controller)) return;
    client_.post(kRotationBeganNotification);
    client_.process().mainQueue().after(wholeNanosecondDelay(duration),
                                        [this] { client_.post(kRotationCompletedNotification); });
}

void RotationRelay::setInterfaceOrientation(UIViewController& controller,
                                            UIInterfaceOrientation orientation) {
    if (client_.systemMajorVersion != 10) {
        setInterfaceOrientation_(controller, orientation);
        return;
    }
    // Tested first, whatever the replaced implementation does.
    const bool overlayController = isOverlayViewController(controller);
    setInterfaceOrientation_(controller, orientation);
    if (!overlayController) return;
    client_.log(103, LogLevel::error,
                controller.description() + " setInterfaceOrientation: " + std::to_string(orientation));
    // setValue:forKey: "orientation", the interface orientation's number boxed as a 32-bit
    // integer: the device takes the position in which the interface stands upright.
    if (const Ref<UIDevice> device = UIDevice::currentDevice(client_.process()))
        device->setOrientationValue(static_cast<std::int32_t>(orientation));
}

}  // namespace tarnwick

extern "C" {
void receivedLandscapeLeftRotate(platform::Process& process) {
    tarnwick::rotateEveryWindow(process, UIInterfaceOrientationLandscapeLeft);
}
void receivedLandscapeRightRotate(platform::Process& process) {
    tarnwick::rotateEveryWindow(process, UIInterfaceOrientationLandscapeRight);
}
void receivedPortraitRotate(platform::Process& process) {
    tarnwick::rotateEveryWindow(process, UIInterfaceOrientationPortrait);
}
void receivedUpsideDownRotate(platform::Process& process) {
    tarnwick::rotateEveryWindow(process, UIInterfaceOrientationPortraitUpsideDown);
}
}
