#include "SpringBoardHooks.h"

#include "FrontApplication.h"
#include "Orientation.h"
#include "Overlay.h"
#include "RVNContextHostProvider.h"
#include "Replacements.h"
#include "TWAppTray.h"
#include "TWWindow.h"

#include "runtime/Process.h"
#include "uikit/UIScreen.h"

#include <cmath>

namespace tarnwick {

namespace {

constexpr platform::Message<SpringBoard, CGAffineTransform(std::int64_t)> kTransformForOrientation{
    "transformForOrientation:"};

// How long after an interface turn begins the window lays itself out: the turn's duration
// taken as a 32-bit float and turned into whole nanoseconds in single precision, as the
// dispatch time is made from it.
double delayForDuration(double duration) {
    const float nanoseconds = std::trunc(static_cast<float>(duration) * 1e9f);
    return static_cast<double>(nanoseconds) / 1e9;
}

}  // namespace

void SpringBoardHooks::install() {
    platform::Runtime& runtime = overlay_.process().runtime();
    platform::ObjCClass* springBoard = runtime.lookUpClass("SpringBoard");
    platform::ObjCClass* application = runtime.lookUpClass("SBApplication");
    platform::ObjCClass* switcher = runtime.lookUpClass("SBDeckSwitcherViewController");
    platform::ObjCClass* lockScreenManager = runtime.lookUpClass("SBLockScreenManager");
    platform::ObjCClass* homeButton = runtime.lookUpClass("SBHomeHardwareButton");
    platform::ObjCClass* bulletinServer = runtime.lookUpClass("BBServer");
    platform::ObjCClass* screenshotManager = runtime.lookUpClass("SBScreenshotManager");
    platform::ObjCClass* screenShotter = runtime.lookUpClass("SBScreenShotter");

    // Finishing the launch starts Tarnwick and lets the grabber follow the keyboard.
    installReplacement(
        springBoard, SpringBoard::kApplicationDidFinishLaunching,
        [this](SpringBoard& self, Ref<NSObject> sender) {
            applicationDidFinishLaunching_(self, sender);
            startup_.launchStep(self);
            grabber_.observeKeyboard(self);
        },
        &applicationDidFinishLaunching_);

    // Added: the rotation for an interface orientation's number, which any sender may ask
    // SpringBoard for.
    installAddedMethod(springBoard, kTransformForOrientation, "{CGAffineTransform=dddddd}@:q",
                       [](SpringBoard&, std::int64_t orientation) {
                           return rotationForOrientation(static_cast<UIInterfaceOrientation>(orientation));
                       });

    // An interface turn: on system version 9 the device orientation follows the interface (its
    // number written as the device's by key), and the window lays itself out once the
    // rotation is over.
    installReplacement(
        springBoard, SpringBoard::kNoteInterfaceOrientationChangedDuration,
        [this](SpringBoard& self, int number, double duration) {
            if (overlay_.systemMajorVersion == 9) {
                platform::Process& process = overlay_.process();
                UIDevice::currentDevice(process)->setOrientationValue(number);
                process.mainQueue().after(delayForDuration(duration),
                                          [this, orientation = static_cast<UIInterfaceOrientation>(number)] {
                                              if (const Ref<TWWindow> window = overlay_.window())
                                                  window->fixWithOrientation(orientation);
                                          });
            }
            noteInterfaceOrientationChanged_(self, number, duration);
        },
        &noteInterfaceOrientationChanged_);

    // A new front display: the window records the status bar's orientation, as the device
    // orientation it stands upright in.
    installReplacement(
        springBoard, SpringBoard::kFrontDisplayDidChange,
        [this](SpringBoard& self, Ref<NSObject> display) {
            frontDisplayDidChange_(self, display);
            if (const Ref<TWWindow> window = overlay_.window())
                window->setCurrentOrientation(
                    UIDeviceOrientationForInterfaceOrientation(self.statusBarOrientation()));
        },
        &frontDisplayDidChange_);

    // Added: the receivers of the keyboard's notices.
    grabber_.addKeyboardMethods(springBoard);

    // Home-button presses that SpringBoard simulates or takes as a menu-button event: an open
    // window takes them.
    installReplacement(
        springBoard, SpringBoard::kSimulateHomeButtonPressWithCompletion,
        [this](SpringBoard& self, std::function<void()> completion) {
            homeButtonPress([this, &self, completion] { simulateHomeButtonPress_(self, completion); });
        },
        &simulateHomeButtonPress_);
    installReplacement(
        springBoard, SpringBoard::kHandleMenuButtonEvent,
        [this](SpringBoard& self) { homeButtonPress([this, &self] { handleMenuButtonEvent_(self); }); },
        &handleMenuButtonEvent_);

    // Applications coming to the front and leaving it: the window steps aside for the
    // application it hosts, and comes back when that application leaves.
    installReplacement(
        application, SBApplication::kWillActivate,
        [this](SBApplication& self) {
            applicationWillActivate(self);
            willActivate_(self);
        },
        &willActivate_);
    installReplacement(
        application, SBApplication::kDidActivate,
        [this](SBApplication& self) {
            didActivate_(self);
            if (const Ref<TWWindow> window = overlay_.window()) window->makeKeyAndVisible();
        },
        &didActivate_);
    installReplacement(
        application, SBApplication::kWillDeactivateForEventsOnly,
        [this](SBApplication& self, bool eventsOnly) {
            willDeactivateForEventsOnly_(self, eventsOnly);
            applicationWillDeactivate(self);
        },
        &willDeactivateForEventsOnly_);

    // The pinned application's badge, mirrored on the grabber.
    grabber_.hookBadge(application);

    // The app switcher: the window goes while it shows, and follows the card chosen or
    // swiped away.
    installReplacement(
        switcher, SBDeckSwitcherViewController::kViewDidAppear,
        [this](SBDeckSwitcherViewController& self, bool animated) {
            switcherDidAppear();
            switcherViewDidAppear_(self, animated);
        },
        &switcherViewDidAppear_);
    installReplacement(
        switcher, SBDeckSwitcherViewController::kViewWillAppear,
        [this](SBDeckSwitcherViewController& self, bool animated) {
            overlay_.hookModule.switcherVisible = true;
            switcherViewWillAppear_(self, animated);
        },
        &switcherViewWillAppear_);
    installReplacement(
        switcher, SBDeckSwitcherViewController::kViewDidDisappear,
        [this](SBDeckSwitcherViewController& self, bool animated) {
            overlay_.hookModule.switcherVisible = false;
            switcherViewDidDisappear_(self, animated);
        },
        &switcherViewDidDisappear_);
    installReplacement(
        switcher, SBDeckSwitcherViewController::kAnimateDismissalToDisplayItemForTransitionRequestWithCompletion,
        [this](SBDeckSwitcherViewController& self, Ref<SBDisplayItem> item, Ref<NSObject> request,
               std::function<void()> completion) {
            animateDismissal_(self, item, request, completion);
            const Ref<TWWindow> window = overlay_.window();
            if (window && !window->isManuallyHidden()) window->reveal();
        },
        &animateDismissal_);
    installReplacement(
        switcher, SBDeckSwitcherViewController::kRemoveDisplayItemForReasonCompletion,
        [this](SBDeckSwitcherViewController& self, Ref<SBDisplayItem> item, std::int64_t reason,
               std::function<void()> completion) {
            displayItemRemoved(item.get());
            removeDisplayItem_(self, item, reason, completion);
        },
        &removeDisplayItem_);

    // The lock: the first unlock finishes the start-up; locking closes an open window.
    installReplacement(
        lockScreenManager, SBLockScreenManager::kFinishUIUnlockFromSourceWithOptions,
        [this](SBLockScreenManager& self, int source, Ref<NSObject> options) {
            finishUIUnlock_(self, source, options);
            startup_.unlockStep();
        },
        &finishUIUnlock_);
    installReplacement(
        lockScreenManager, SBLockScreenManager::kSetUILocked,
        [this](SBLockScreenManager& self, bool locked) {
            const Ref<TWWindow> window = overlay_.window();
            if (locked && window && window->isOpen()) window->close();
            setUILocked_(self, locked);
        },
        &setUILocked_);

    // The hardware home button's own press, as later system versions deliver it.
    installReplacement(
        homeButton, SBHomeHardwareButton::kSinglePressUp,
        [this](SBHomeHardwareButton& self, Ref<NSObject> event) {
            homeButtonPress([this, &self, event] { singlePressUp_(self, event); });
        },
        &singlePressUp_);

    // Bulletins shake the grabber; screenshots are taken without it.
    grabber_.hookBulletins(bulletinServer);
    grabber_.hookScreenshots(screenshotManager, screenShotter);
}

void SpringBoardHooks::homeButtonPress(const std::function<void()>& original) {
    if (const Ref<TWWindow> window = overlay_.window(); window && window->isOpen()) {
        window->close();
        return;
    }
    original();
    notices_.showPendingRespringNotice();
}

void SpringBoardHooks::applicationWillActivate(SBApplication& application) {
    const Ref<TWWindow> window = overlay_.window();
    if (!window) return;
    const std::optional<std::string> hosted = window->currentHostedBundleIdentifier();
    if (hosted == application.bundleIdentifier()) {
        RVNContextHostProvider::sharedInstance(overlay_)->stopHostingForBundleID(hosted);
        window->hide();
    } else if (!window->isManuallyHidden() && hosted) {
        window->reveal();
    }
}

void SpringBoardHooks::applicationWillDeactivate(SBApplication& application) {
    const Ref<TWWindow> window = overlay_.window();
    if (!window) return;
    const std::optional<std::string> hosted = window->currentHostedBundleIdentifier();
    if (hosted && *hosted == application.bundleIdentifier() && !window->isManuallyHidden() &&
        !frontApplicationIdentifier(overlay_.process()))
        window->reveal();
}

void SpringBoardHooks::switcherDidAppear() {
    const Ref<TWWindow> window = overlay_.window();
    if (!window) return;
    if (window->appTray()->isOpen()) window->appTray()->dismissAnimated(true);
    window->close();
    window->hide();
}

void SpringBoardHooks::displayItemRemoved(SBDisplayItem* item) {
    const Ref<TWWindow> window = overlay_.window();
    if (!window || !item) return;
    const std::optional<std::string> hosted = window->currentHostedBundleIdentifier();
    if (hosted != item->displayIdentifier()) return;
    RVNContextHostProvider::sharedInstance(overlay_)->stopHostingForBundleID(hosted);
    window->pinAppWithBundleIdentifier("");
}

}  // namespace tarnwick
