// The pager's movement turned into the window's state, and which touches the window takes.
#include "TWWindow.h"

#include "FrontApplication.h"
#include "GoHome.h"
#include "Overlay.h"
#include "RVNContextHostProvider.h"
#include "TWAppTray.h"
#include "TWGrabber.h"
#include "TWHelper.h"

#include "runtime/Process.h"
#include "springboard/SBUIController.h"

namespace tarnwick {

namespace {

// Four follow-up pins, each one interval after the last, so the final pin comes four intervals
// after the pager settles open.
constexpr int kFollowUpPins = 4;
constexpr double kFollowUpPinInterval = 0.1;

// False when the settings are absent as well as when the key is off.
bool alwaysFullscreen(platform::Process& process) {
    const auto preferences = TWHelper::settings(process);
    return preferences && preferences->boolValue("alwaysFullscreen");
}

}  // namespace

// Only the window's own pager counts, and never the tray's collection view, whichever scroll view
// calls in.
bool TWWindow::isPager(const Ref<UIScrollView>& scrollView) const {
    return scrollView == scrollView_ && scrollView != appTray_->collectionView();
}

// An absent identifier and an empty one both mean nothing is hosted.
bool TWWindow::hostsApplication() const {
    return currentHostedBundleIdentifier_ && !currentHostedBundleIdentifier_->empty();
}

void TWWindow::scrollViewDidScroll(const Ref<UIScrollView>& scrollView) {
    if (!isPager(scrollView)) return;
    if (!hostsApplication()) {
        if (!appTray_->isOpen()) appTray_->presentAnimated(true);
    } else {
        pinAppWithBundleIdentifier(currentHostedBundleIdentifier_);
    }
    // Fraction of the scrollable range: an offset of 150 in content 700 wide, seen through a frame
    // 400 wide, gives 150 / 300 = 0.5.
    const double pull = scrollView->contentOffset().x /
                        (scrollView->contentSize().width - scrollView->frame().size.width);
    // Below the float 0.8 the blackout's alpha tracks the pull; from there on it keeps the last
    // value set below it.
    if (pull < static_cast<double>(0.8f)) blackout_->setAlpha(pull);
}

void TWWindow::scrollViewWillEndDraggingWithVelocityTargetContentOffset(
    const Ref<UIScrollView>& scrollView, CGPoint, CGPoint* targetContentOffset) {
    if (!isPager(scrollView)) return;
    if (hostsApplication()) pinAppWithBundleIdentifier(currentHostedBundleIdentifier_);
    // A target of 0 means the pager will rest closed, so full screen is entered only for a drag
    // that ends elsewhere.
    if (targetContentOffset->x == 0) return;
    if (alwaysFullscreen(process())) enterFullScreen();
}

// Pins the hosted application again after a delay, then schedules the next, so that the
// application draws for the new host view. Once the window has closed the chain stops: a pin
// then would host the application again behind the closed window.
void TWWindow::pinAgainLater(int remaining) {
    if (remaining == 0) return;
    // The block keeps the window alive until the chain runs out or finds it closed.
    const Ref<TWWindow> self = ref<TWWindow>();
    process().mainQueue().after(kFollowUpPinInterval, [self, remaining] {
        if (!self->isOpen_) return;
        self->pinAppWithBundleIdentifier(self->currentHostedBundleIdentifier_);
        self->pinAgainLater(remaining - 1);
    });
}

void TWWindow::scrollViewDidEndDecelerating(const Ref<UIScrollView>& scrollView) {
    if (!isPager(scrollView)) return;
    platform::Process& process = this->process();
    // Pages moved, compared exactly with 0: only a pager resting at offset 0 counts as closed, and
    // any other resting offset counts as open.
    const float r = static_cast<float>(scrollView->contentOffset().x / scrollView->frame().size.width);
    if (r == 0) {
        isOpen_ = false;
        if (appTray_->isOpen()) appTray_->dismissAnimated(true);
        if (hostsApplication()) {
            RVNContextHostProvider::sharedInstance(overlay_)->stopHostingForBundleID(
                currentHostedBundleIdentifier_);
            auto controller = process.sharedInstance<SBUIController>();
            const bool switcherShowing = controller && controller->isAppSwitcherShowing();
            if (!frontApplicationIdentifier(process) && !switcherShowing) goHome(overlay_);
        }
    } else {
        isOpen_ = true;
        if (alwaysFullscreen(process)) enterFullScreen();
        if (hostsApplication()) {
            pinAppWithBundleIdentifier(currentHostedBundleIdentifier_);
            // The first pin is immediate; the follow-ups repeat it only while the window stays
            // open.
            pinAgainLater(kFollowUpPins);
        }
    }
    grabber_->reloadGrabberImage();
}

// Runs the settle logic for offsets set with animation, as open and close do; the grabber image is
// then reloaded a second time.
void TWWindow::scrollViewDidEndScrollingAnimation(const Ref<UIScrollView>& scrollView) {
    scrollViewDidEndDecelerating(scrollView);
    grabber_->reloadGrabberImage();
}

Ref<UIView> TWWindow::hitTest(CGPoint point, const Ref<UIEvent>& event) {
    const Ref<UIView> hit = UIWindow::hitTest(point, event);
    // Closed: only the grabber takes touches, and returning null lets every other touch pass to
    // what lies beneath the window.
    if (!isOpen_) return hit == grabber_ ? hit : nullptr;
    if (appTray_->isOpen()) {
        const bool inContext =
            contextView_ && CGRectContainsPoint(contextView_->bounds(), contextView_->convertPointFromView(point, nullptr));
        const bool inTray = CGRectContainsPoint(appTray_->bounds(), appTray_->convertPointFromView(point, nullptr));
        if (inContext || inTray) return hit;
    }
    // Open: outside the tray and the hosted view, any touch not on the grabber goes to the
    // blackout, so nothing beneath receives it.
    return hit == grabber_ ? hit : blackout_;
}

}  // namespace tarnwick
