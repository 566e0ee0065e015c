// The window's position (closed, open, full screen) and visibility (shown, hidden).
#include "TWWindow.h"

#include "Log.h"
#include "Overlay.h"
#include "TWAppTray.h"
#include "TWGrabber.h"

#include "runtime/Process.h"
#include "springboard/SpringBoard.h"
#include "uikit/UIScreen.h"

#include <utility>

namespace tarnwick {

namespace {

// Length of the hide, reveal and full-screen animations here.
constexpr double kAnimationDuration = 0.3;

// The root view at x origin `x`, its y and size kept.
void moveRootView(const Ref<UIView>& root, double x) {
    CGRect frame = root->frame();
    frame.origin.x = x;
    root->setFrame(frame);
}

}  // namespace

// The end of the pager's content, which the landscape inset cuts short.
TWWindow::OpenPosition TWWindow::openPosition(bool landscape) const {
    // Portrait opens to W - kStripWidth; landscape rests kLandscapeContentInset.right further
    // right. For a pager 400 wide, a strip of 50 and an inset of 20, that gives 350 against 370.
    const double W = scrollView_->frame().size.width;
    if (!landscape) return {W - kStripWidth, scaleForOrientation(UIInterfaceOrientationPortrait)};
    return {W - (kStripWidth - kLandscapeContentInset.right),
            scaleForOrientation(UIInterfaceOrientationLandscapeRight)};
}

void TWWindow::tapGrabber() {
    if (isOpen_) close();
    else open();
}

void TWWindow::open() {
    platform::Process& process = this->process();
    const UIDeviceOrientation device = deviceOrientation();
    fixWithOrientation(UIInterfaceOrientationForDeviceOrientation(device));
    // Read after fixWithOrientation has laid the pager out for the device orientation.
    const CGPoint offset = scrollView_->contentOffset();
    // When the device cannot tell, SpringBoard's interface may, if it finds one for the
    // device's orientation.
    UIInterfaceOrientation o = UIInterfaceOrientationForDeviceOrientation(device);
    if (device == UIDeviceOrientationUnknown) {
        auto springBoard = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(process));
        if (springBoard &&
            springBoard->interfaceOrientationForCurrentDeviceOrientation() != UIInterfaceOrientationUnknown)
            o = springBoard->activeInterfaceOrientation();
    }
    // Stays at the current offset when no orientation is found, so the pager is animated to where
    // it already is.
    double targetX = offset.x;
    auto openRow = [&](bool landscape) {
        const OpenPosition position = openPosition(landscape);
        targetX = position.x;
        // The scale is shared through the overlay, and exitFullScreen sizes the container with it.
        overlay_.windowModule.applicationScale = position.scale;
        scrollView_->setContentInset(landscape ? kLandscapeContentInset : UIEdgeInsets{});
    };
    if (UIInterfaceOrientationIsPortrait(o)) {
        openRow(false);
    } else if (UIInterfaceOrientationIsLandscape(o)) {
        openRow(true);
    } else if (device == UIDeviceOrientationUnknown) {
        writeLog(process, kOverlayLibraryName, kWindowLogModule, 802, LogLevel::error,
                 "AHHH unknown orientation");
    } else {  // the device lies face up or face down
        writeLog(process, kOverlayLibraryName, kWindowLogModule, 805, LogLevel::error, "AHHH no orientation");
        const CGSize frame = scrollView_->frame().size;
        // Face up or down: a pager wider than tall is treated as landscape.
        openRow(frame.width > frame.height);
    }
    // Set before the animation ends; when it does end, the end-of-scroll handler settles isOpen_
    // again from the resting offset.
    isOpen_ = true;
    scrollView_->setContentOffsetAnimated({targetX, offset.y}, true);
    grabber_->reloadGrabberImage();
}

void TWWindow::close() {
    exitFullScreen();  // when full screen, or on the way there
    // Restores the radius that enterFullScreen sets to 0.
    applicationContainerView_->layer().cornerRadius = kContainerCornerRadius;
    // Offset 0 is the position the end-of-scroll handler reads as closed.
    scrollView_->setContentOffsetAnimated({0, scrollView_->contentOffset().y}, true);
    isOpen_ = false;
    appTray_->setIsOpen(false);
    grabber_->reloadGrabberImage();
}

void TWWindow::hide() {
    // Only a closed window slides out.
    if (isOpen_) return;
    if (auto shared = overlay_.window()) shared->close();
    slidOut_ = true;
    const Ref<TWWindow> self = ref<TWWindow>();
    UIView::animateWithDuration(
        process(), kAnimationDuration, [self] { moveRootView(self->primaryVC_->view(), kStripWidth); },
        [self, revealsBefore = revealsBegun_](bool) {
            // A reveal begun since this hide bumps revealsBegun_, so a hide that finishes late
            // leaves the revealed window visible.
            if (self->revealsBegun_ == revealsBefore) self->setAlpha(0);
        });
}

void TWWindow::reveal() {
    ++revealsBegun_;
    slidOut_ = false;
    // std::exchange clears the skipped layout, so it is applied once, on the first reveal after it
    // was skipped.
    if (const auto skipped = std::exchange(layoutSkippedWhileHidden_, std::nullopt))
        fixWithOrientation(*skipped);
    const Ref<TWWindow> self = ref<TWWindow>();
    UIView::animateWithDuration(process(), kAnimationDuration, [self] {
        self->setAlpha(windowOpacity(self->process()));
        moveRootView(self->primaryVC_->view(), 0);
    });
}

// The hosted view's transform for the current scale and the device orientation, the view at
// the container's corner.
void TWWindow::resetContextViewPlacement() {
    // The origin is reset after the transform is applied, because the frame of a transformed view
    // depends on that transform.
    turnContextView();
    if (contextView_) {
        CGRect frame = contextView_->frame();
        frame.origin = {0, 0};
        contextView_->setFrame(frame);
    }
}

void TWWindow::enterFullScreen() {
    // The scale is set to 1 even when the window is closed and nothing else happens.
    overlay_.windowModule.applicationScale = 1.0f;
    if (!isOpen_) return;
    // Marks an entry in flight, which exitFullScreen undoes as well.
    enteringFullScreen_ = true;
    const Ref<TWWindow> self = ref<TWWindow>();
    UIView::animateWithDuration(
        process(), kAnimationDuration,
        [self] {
            self->resetContextViewPlacement();
            self->scrollView_->setContentInset({});
            self->applicationContainerView_->setFrame(self->primaryVC_->view()->bounds());
            self->applicationContainerView_->layer().cornerRadius = 0;
        },
        [self, exitsBefore = fullScreenExitsBegun_](bool) {
            // An exit begun during the animation bumps fullScreenExitsBegun_, so an undone entry
            // never sets isFullscreen_.
            if (self->fullScreenExitsBegun_ != exitsBefore) return;
            self->isFullscreen_ = true;
            self->enteringFullScreen_ = false;
        });
}

// Leaves full screen, or the full screen being entered: a close right after the entry began
// must not leave a closed window whose container still covers the grabber.
void TWWindow::exitFullScreen() {
    if (!isFullscreen_ && !enteringFullScreen_) return;
    ++fullScreenExitsBegun_;
    enteringFullScreen_ = false;
    CGPoint offset = scrollView_->contentOffset();
    const UIDeviceOrientation o = deviceOrientation();
    // Face up, face down and unknown keep the current offset and scale.
    if (UIDeviceOrientationIsValidInterfaceOrientation(o)) {
        const OpenPosition position = openPosition(UIDeviceOrientationIsLandscape(o));
        offset.x = position.x;
        overlay_.windowModule.applicationScale = position.scale;
    }
    // Moved without animation, before the container animates back beside its strip.
    scrollView_->setContentOffset(offset);
    const Ref<TWWindow> self = ref<TWWindow>();
    UIView::animateWithDuration(
        process(), kAnimationDuration,
        [self] {
            self->resetContextViewPlacement();
            self->applicationContainerView_->layer().cornerRadius = kContainerCornerRadius;
            const CGRect root = self->primaryVC_->view()->frame();
            // The container sits right of the strip at the vertical scroll view's y, with the full
            // root width and a scaled height: a 320 by 568 root at scale 0.5 gives 320 by 284.
            self->applicationContainerView_->setFrame(
                CGRectMake(kStripWidth, self->verticalScrollView_->frame().origin.y, root.size.width,
                           root.size.height * self->overlay_.windowModule.applicationScale));
            self->scrollView_->setContentInset({});
        },
        [self](bool) { self->isFullscreen_ = false; });
}

}  // namespace tarnwick
