/*
 * Registers six system-wide notice observers inside SpringBoard and maps each one to a handler
 * that acts on the overlay's shared window. The handlers show or hide the grabber for the client's
 * video notices, mark a restart notice as due, replace the window, or turn it to the front
 * application's orientation. Every handler reads the window afresh through the overlay and does
 * nothing when there is none. The restart notice is only marked here; showPendingRespringNotice
 * shows it later, whenever a caller runs it.
 */
#include "DarwinNotices.h"

#include "Alerts.h"
#include "FrontApplication.h"
#include "Log.h"
#include "Overlay.h"
#include "TWHelper.h"
#include "TWWindow.h"

#include "core/UIOrientation.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/SBApplication.h"
#include "springboard/SpringBoard.h"
#include "uikit/UIScreen.h"

namespace tarnwick {

namespace {

constexpr double kRespawnDelay = 1.5;

bool videoHiding(platform::Process& process) {
    const auto preferences = TWHelper::settings(process);
    return preferences && preferences->boolValue("videoHiding");
}

}  // namespace

void DarwinNotices::registerObservers() {
    using platform::SuspensionBehavior;
    struct Observed {
        const char* name;
        void (DarwinNotices::*callback)();
        SuspensionBehavior behavior;
    };
    // Each entry pairs a notice name with a member handler and a suspension behaviour: grabber
    // notices come at once, settings notices are held until SpringBoard resumes, and rotation
    // notices are dropped.
    const Observed notices[] = {
        {kShowGrabberNotification, &DarwinNotices::receivedShowGrabber, SuspensionBehavior::deliverImmediately},
        {kHideGrabberNotification, &DarwinNotices::receivedHideGrabber, SuspensionBehavior::deliverImmediately},
        {kSettingsChangedNotification, &DarwinNotices::receivedSettingsChanged, SuspensionBehavior::hold},
        {"com.veskaro.tarnwick-preferences/respawnWindow", &DarwinNotices::receivedRespawnWindow,
         SuspensionBehavior::hold},
        {kRotationBeganNotification, &DarwinNotices::receivedRotationBegan, SuspensionBehavior::drop},
        {kRotationCompletedNotification, &DarwinNotices::receivedRotationCompleted, SuspensionBehavior::drop},
    };
    platform::Process& process = overlay_.process();
    // The lambdas capture this and discard the notice name; nothing removes them, so this object
    // has to live as long as the observers do.
    for (const Observed& notice : notices)
        process.device().darwin().addObserver(
            process, notice.name, [this, callback = notice.callback](const std::string&) { (this->*callback)(); },
            notice.behavior);
}

void DarwinNotices::receivedShowGrabber() {
    const Ref<TWWindow> window = overlay_.window();
    // The grabber comes back only with video hiding on and when the user did not hide it by hand.
    // It also stays hidden while the hosted application is the front one.
    if (!window || !videoHiding(overlay_.process()) || window->isManuallyHidden()) return;
    if (isFrontApplication(frontApplicationIdentifier(overlay_.process()), window->currentHostedBundleIdentifier()))
        return;
    window->reveal();
}

void DarwinNotices::receivedHideGrabber() {
    const Ref<TWWindow> window = overlay_.window();
    if (window && videoHiding(overlay_.process())) window->hide();
}

void DarwinNotices::receivedSettingsChanged() { overlay_.hookModule.respringNoticePending = true; }

// The old window is hidden and kept; 1.5 s later a new one takes its place and pins what the
// old one hosted.
void DarwinNotices::receivedRespawnWindow() {
    const Ref<TWWindow> old = overlay_.window();
    const std::optional<std::string> hosted = old ? old->currentHostedBundleIdentifier() : std::nullopt;
    if (old) old->hide();
    platform::Process& process = overlay_.process();
    // The hosted identifier is captured by value, so the delayed step does not depend on the old
    // window. The new window is kept by the overlay before it becomes the shared one and pins the
    // application.
    process.mainQueue().after(kRespawnDelay, [this, hosted, &process] {
        const CGRect screen = UIScreen::mainScreen(process)->bounds();
        auto window = process.make<TWWindow>(overlay_)->initWithFrame(
            CGRectMake(0, 0, screen.size.width, screen.size.height));
        if (!window) return;
        overlay_.keepWindow(window);
        overlay_.windowModule.sharedWindow = window;
        window->pinAppWithBundleIdentifier(hosted);
    });
}

// The front application's interface orientation; SpringBoard's own on the home screen.
UIInterfaceOrientation DarwinNotices::frontInterfaceOrientation() const {
    auto springBoard = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(overlay_.process()));
    if (!springBoard) return UIInterfaceOrientationUnknown;
    if (auto front = springBoard->_accessibilityFrontMostApplication()) return front->currentInterfaceOrientation();
    return springBoard->activeInterfaceOrientation();
}

void DarwinNotices::followFrontOrientation(UIInterfaceOrientation orientation) {
    const Ref<TWWindow> window = overlay_.window();
    if (!window) return;
    window->primaryVC()->setInterfaceOrientation(orientation);
    window->fixWithOrientation(orientation);
}

void DarwinNotices::receivedRotationBegan() { followFrontOrientation(frontInterfaceOrientation()); }

// The logged orientation is the front application's own, or unknown on the home screen. The
// orientation the window follows falls back to SpringBoard's.
void DarwinNotices::receivedRotationCompleted() {
    platform::Process& process = overlay_.process();
    auto springBoard = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(process));
    auto front = springBoard ? springBoard->_accessibilityFrontMostApplication() : nullptr;
    const UIInterfaceOrientation orientation = frontInterfaceOrientation();
    writeLog(
        process, kOverlayLibraryName, kHookLogModule, 694, LogLevel::info,
        "Recieved rotation from client: " +
            describe(front ? std::optional<std::string>(front->bundleIdentifier()) : std::nullopt) +
            " orientation: " +
            std::to_string(front ? front->currentInterfaceOrientation() : UIInterfaceOrientationUnknown));
    followFrontOrientation(orientation);
}

void DarwinNotices::showPendingRespringNotice() {
    // The flag is cleared only after the alert is handed over, so any number of setting changes
    // leads to a single alert.
    if (!overlay_.hookModule.respringNoticePending) return;
    showAlert(overlay_, "Tarnwick", "Please respring your device for changes to take full effect", "Dismiss");
    overlay_.hookModule.respringNoticePending = false;
}

}  // namespace tarnwick
