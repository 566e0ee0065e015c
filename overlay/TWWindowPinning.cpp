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

// The context view's transform: the application scale, then the device orientation's turn.
void TWWindow::turnContextView() {
    if (!contextView_) return;
    const double s = overlay_.windowModule.applicationScale;
    contextView_->setTransform(CGAffineTransformConcat(
        CGAffineTransformMakeScale(s, s),
        transformForOrientation(UIInterfaceOrientationForDeviceOrientation(deviceOrientation()))));
}

// The tree is built for the screen standing upright, and until the first pin a turn lays out
// all but the container: the first pin into a turned window lays the container out for it.
void TWWindow::recordPinnedIdentifier(std::string identifier) {
    // A first pin is one made while no identifier is recorded at all; an empty string counts as
    // recorded, so pinning the placeholder first means later pins skip this re-layout.
    const bool firstPin = !currentHostedBundleIdentifier_;
    currentHostedBundleIdentifier_ = std::move(identifier);
    const UIDeviceOrientation o = deviceOrientation();
    // Portrait needs no re-layout because the tree was built upright; face up, face down and
    // unknown are not valid interface orientations, so they are skipped too.
    if (firstPin && UIDeviceOrientationIsValidInterfaceOrientation(o) && o != UIDeviceOrientationPortrait)
        fixWithOrientation(UIInterfaceOrientationForDeviceOrientation(o));
}

void TWWindow::pinAppWithBundleIdentifier(const std::optional<std::string>& bundleIdentifier) {
    platform::Process& process = this->process();
    // An absent identifier is logged and ignored, while an empty string takes the placeholder path
    // below.
    if (!bundleIdentifier) {
        writeLog(process, kOverlayLibraryName, kWindowLogModule, 567, LogLevel::error,
                 "Error: No BundleId to pin!");
        return;
    }
    auto provider = RVNContextHostProvider::sharedInstance(overlay_);
    // Placeholder path: a blank screen-sized view is turned and put into the container, the app
    // tray is shown, and hosting of the previous application stops before "" is recorded.
    if (bundleIdentifier->empty()) {
        const CGRect screen = UIScreen::mainScreen(process)->bounds();
        contextView_ = process.make<UIView>(CGRectMake(0, 0, screen.size.width, screen.size.height));
        appTray_->presentAnimated(true);
        turnContextView();
        // Set after the transform so the turned view's top-left corner sits at the container's
        // origin while keeping its turned size.
        contextView_->setFrame({{0, 0}, contextView_->frame().size});
        applicationContainerView_->addSubview(contextView_);
        provider->stopHostingForBundleID(currentHostedBundleIdentifier_);
        recordPinnedIdentifier("");
        grabber_->setIconForBundleID("");
        return;
    }
    // Only a different identifier stops the old hosting and drops the old view; re-pinning the
    // same application keeps its identifier and reuses the provider below.
    if (bundleIdentifier != currentHostedBundleIdentifier_) {
        provider->stopHostingForBundleID(currentHostedBundleIdentifier_);
        recordPinnedIdentifier(*bundleIdentifier);
        contextView_.reset();
    }
    // On an orientation mismatch the device orientation is recorded and the pin runs once more.
    // The retry finds the orientations equal and the identifier already recorded, so it normally
    // goes no deeper than one level.
    if (deviceOrientation() != currentOrientation_) {
        writeLog(process, kOverlayLibraryName, kWindowLogModule, 524, LogLevel::error,
                 "WRONG ORIENTATION UPDATE UPDATE UPDATE");
        currentOrientation_ = deviceOrientation();
        pinAppWithBundleIdentifier(bundleIdentifier);
        return;
    }
    // The provider may return no view, so adding it to the container is guarded further down.
    contextView_ = provider->hostViewForApplicationWithBundleID(bundleIdentifier);
    const Ref<TWWindow> shared = overlay_.window();
    // The notice goes to the identifier held by the overlay's shared window, or to none when there
    // is no such window.
    const std::optional<std::string> hosted = shared ? shared->currentHostedBundleIdentifier() : std::nullopt;
    // The notices are named for the interface orientation the application is to take: the
    // device turned to its left stands the interface landscape right.
    switch (deviceOrientation()) {
        case UIDeviceOrientationPortrait:
            provider->sendPortraitRotationNotificationToBundleID(hosted);
            break;
        case UIDeviceOrientationPortraitUpsideDown:
            provider->sendUpsideDownRotationNotificationToBundleID(hosted);
            break;
        case UIDeviceOrientationLandscapeLeft:
            provider->sendLandscapeRightRotationNotificationToBundleID(hosted);
            break;
        case UIDeviceOrientationLandscapeRight:
            provider->sendLandscapeLeftRotationNotificationToBundleID(hosted);
            break;
        // Face up, face down and unknown orientations send no notice.
        default:
            break;
    }
    turnContextView();
    if (contextView_) {
        applicationContainerView_->addSubview(contextView_);
        contextView_->setFrame({{0, 0}, contextView_->frame().size});
    }
    grabber_->setIconForBundleID(bundleIdentifier);
}

bool TWWindow::_shouldAutorotateToInterfaceOrientation(int orientation) {
    const auto asked = static_cast<UIInterfaceOrientation>(orientation);
    // What the window records is a device orientation.
    const Ref<TWWindow> shared = overlay_.window();
    // The asked interface orientation is turned into a device orientation before the comparison.
    // An open window closes only when the turn differs from the orientation it last followed.
    if (shared && UIDeviceOrientationForInterfaceOrientation(asked) != shared->currentOrientation() &&
        shared->isOpen())
        shared->close();
    const Ref<TWWindow> self = ref<TWWindow>();
    // The lambda holds the window strongly, so it stays alive until the follow-up runs a second
    // later.
    process().mainQueue().after(1.0, [self, asked] { self->rotationFollowUp(asked); });
    return true;
}

void TWWindow::rotationFollowUp(UIInterfaceOrientation orientation) {
    fixWithOrientation(orientation);
    const Ref<TWWindow> shared = overlay_.window();
    const std::optional<std::string> frontIdentifier = frontApplicationIdentifier(process());
    const std::optional<std::string> hosted = shared ? shared->currentHostedBundleIdentifier() : std::nullopt;
    // If the hosted application is in front, or the window is open or missing, nothing happens.
    // Otherwise the hosted application is pinned again for the new orientation, and then hosting
    // stops for the identifier the window records.
    if (frontIdentifier == hosted) return;
    if (!shared || shared->isOpen()) return;
    shared->pinAppWithBundleIdentifier(hosted);
    RVNContextHostProvider::sharedInstance(overlay_)->stopHostingForBundleID(
        shared->currentHostedBundleIdentifier());
}

bool TWWindow::_shouldCreateContextAsSecure() const {
    const auto preferences = TWHelper::settings(process());
    // With no settings, or the key absent, the window's context is not created as secure.
    return preferences && preferences->boolValue("enableOnLockscreen");
}

void TWWindow::_finishedFullRotationFinishedContext(const Ref<NSObject>& animation,
                                                    const Ref<NSObject>& finished,
                                                    const Ref<NSObject>& context) {
    writeLog(process(), kOverlayLibraryName, kWindowLogModule, 266, LogLevel::info, "FINISHED CALLED!!");
    // The end of the rotation is only logged before the base window handles it.
    UIWindow::_finishedFullRotationFinishedContext(animation, finished, context);
}

}  // namespace tarnwick
