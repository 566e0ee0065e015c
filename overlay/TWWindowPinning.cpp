// Pinning an application into the side window, and the platform's autorotation questions.
#include "TWWindow.h"

#include "FrontApplication.h"
#include "Log.h"
#include "Orientation.h"
#include "Overlay.h"
#include "RVNContextHostProvider.h"
#include "TWAppTray.h"
#include "TWGrabber.h"
#include "TWHelper.h"

#include "runtime/Process.h"
#include "uikit/UIScreen.h"

#include <utility>

namespace tarnwick {

namespace {
std::int64_t deviceOrientation(platform::Process& process) {
    return UIDevice::currentDevice(process)->orientation();
}
}  // namespace

// The context view's transform: the application scale, then the device orientation's turn.
void TWWindow::turnContextView() {
    if (!contextView_) return;
    const double s = overlay_.windowModule.applicationScale;
    contextView_->setTransform(CGAffineTransformConcat(
        CGAffineTransformMakeScale(s, s), transformForOrientation(deviceOrientation(process()))));
}

// The tree is built for the screen standing upright, and until the first pin a turn lays out
// all but the container: the first pin into a turned window lays the container out for it.
void TWWindow::recordPinnedIdentifier(std::string identifier) {
    const bool firstPin = !currentHostedBundleIdentifier_;
    currentHostedBundleIdentifier_ = std::move(identifier);
    const std::int64_t o = deviceOrientation(process());
    if (firstPin && UIDeviceOrientationIsValidInterfaceOrientation(o) && o != UIInterfaceOrientationPortrait)
        fixWithOrientation(o);
}

void TWWindow::pinAppWithBundleIdentifier(const std::optional<std::string>& bundleIdentifier) {
    platform::Process& process = this->process();
    if (!bundleIdentifier) {
        writeLog(process, kOverlayLibraryName, kWindowLogModule, 567, LogLevel::error,
                 "Error: No BundleId to pin!");
        return;
    }
    auto provider = RVNContextHostProvider::sharedInstance(overlay_);
    if (bundleIdentifier->empty()) {
        const CGRect screen = UIScreen::mainScreen(process)->bounds();
        contextView_ = process.make<UIView>(CGRectMake(0, 0, screen.size.width, screen.size.height));
        appTray_->presentAnimated(true);
        turnContextView();
        contextView_->setFrame({{0, 0}, contextView_->frame().size});
        applicationContainerView_->addSubview(contextView_);
        provider->stopHostingForBundleID(currentHostedBundleIdentifier_);
        recordPinnedIdentifier("");
        grabber_->setIconForBundleID("");
        return;
    }
    if (bundleIdentifier != currentHostedBundleIdentifier_) {
        provider->stopHostingForBundleID(currentHostedBundleIdentifier_);
        recordPinnedIdentifier(*bundleIdentifier);
        contextView_.reset();
    }
    if (deviceOrientation(process) != currentOrientation_) {
        writeLog(process, kOverlayLibraryName, kWindowLogModule, 524, LogLevel::error,
                 "WRONG ORIENTATION UPDATE UPDATE UPDATE");
        currentOrientation_ = deviceOrientation(process);
        pinAppWithBundleIdentifier(bundleIdentifier);
        return;
    }
    contextView_ = provider->hostViewForApplicationWithBundleID(bundleIdentifier);
    const Ref<TWWindow> shared = overlay_.window();
    const std::optional<std::string> hosted = shared ? shared->currentHostedBundleIdentifier() : std::nullopt;
    switch (deviceOrientation(process)) {
    case UIInterfaceOrientationPortrait:
        provider->sendPortraitRotationNotificationToBundleID(hosted);
        break;
    case UIInterfaceOrientationPortraitUpsideDown:
        provider->sendUpsideDownRotationNotificationToBundleID(hosted);
        break;
    case UIInterfaceOrientationLandscapeRight:
        provider->sendLandscapeRightRotationNotificationToBundleID(hosted);
        break;
    case UIInterfaceOrientationLandscapeLeft:
        provider->sendLandscapeLeftRotationNotificationToBundleID(hosted);
        break;
    default: break;
    }
    turnContextView();
    if (contextView_) {
        applicationContainerView_->addSubview(contextView_);
        contextView_->setFrame({{0, 0}, contextView_->frame().size});
    }
    grabber_->setIconForBundleID(bundleIdentifier);
}

bool TWWindow::_shouldAutorotateToInterfaceOrientation(int orientation) {
    const Ref<TWWindow> shared = overlay_.window();
    if (shared && orientation != shared->currentOrientation() && shared->isOpen()) shared->close();
    const Ref<TWWindow> self = ref<TWWindow>();
    process().mainQueue().after(1.0, [self, orientation] { self->rotationFollowUp(orientation); });
    return true;
}

void TWWindow::rotationFollowUp(std::int64_t orientation) {
    fixWithOrientation(orientation);
    const Ref<TWWindow> shared = overlay_.window();
    const std::optional<std::string> frontIdentifier = frontApplicationIdentifier(process());
    const std::optional<std::string> hosted = shared ? shared->currentHostedBundleIdentifier() : std::nullopt;
    if (frontIdentifier == hosted) return;
    if (!shared || shared->isOpen()) return;
    shared->pinAppWithBundleIdentifier(hosted);
    RVNContextHostProvider::sharedInstance(overlay_)->stopHostingForBundleID(
        shared->currentHostedBundleIdentifier());
}

bool TWWindow::_shouldCreateContextAsSecure() const {
    const auto preferences = TWHelper::settings(process());
    return preferences && preferences->boolValue("enableOnLockscreen");
}

void TWWindow::_finishedFullRotationFinishedContext(const Ref<NSObject>& animation,
                                                    const Ref<NSObject>& finished,
                                                    const Ref<NSObject>& context) {
    writeLog(process(), kOverlayLibraryName, kWindowLogModule, 266, LogLevel::info, "FINISHED CALLED!!");
    UIWindow::_finishedFullRotationFinishedContext(animation, finished, context);
}

}  // namespace tarnwick
