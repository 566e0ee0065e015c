/*
 * Implements showing, key status, the root controller and rotation for windows. Every rotation
 * query is answered by the root view controller through rootControllerAllows. A rotation tells the
 * root controller, stands the window in the new orientation at once, and counts as under way until
 * its timer delivers the finish.
 */
#include "uikit/UIWindow.h"

#include "core/UIOrientation.h"
#include "runtime/Process.h"
#include "uikit/ScreenGeometry.h"
#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"

void UIWindow::registerMethods(platform::ObjCClass& cls) {
    kSetRotatableViewOrientationUpdateStatusBarDurationForce.define(
        cls, [](UIWindow& self, std::int64_t orientation, bool updateStatusBar, double duration, bool force) {
            self.setRotatableViewOrientation(static_cast<UIInterfaceOrientation>(orientation),
                                             updateStatusBar, duration, force);
        });
}

// UIView::setHidden is called directly, so a new window starts hidden and its display context
// waits for the first show.
UIWindow::UIWindow(CGRect frame) : UIView(frame) { UIView::setHidden(true); }

void UIWindow::setHidden(bool hidden) {
    UIView::setHidden(hidden);
    // Only the first show makes the context, so _shouldCreateContextAsSecure is asked once; hiding
    // and showing again keeps the first answer.
    if (!hidden && !hasContext_) {
        hasContext_ = true;
        secure_ = _shouldCreateContextAsSecure();
    }
}

void UIWindow::awakeInProcess() { UIApplication::windowWasMade(ref<UIWindow>()); }

void UIWindow::setRootViewController(const Ref<UIViewController>& controller) {
    // The old root's view is removed only if it is loaded, so no view is loaded just to be
    // dropped; a null controller leaves the window with no root.
    if (rootViewController_ && rootViewController_->isViewLoaded())
        rootViewController_->view()->removeFromSuperview();
    rootViewController_ = controller;
    if (!controller) return;
    Ref<UIView> view = controller->view();
    view->setFrame(bounds());
    addSubview(view);
}

void UIWindow::makeKeyAndVisible() {
    // A window made while the process stood turned, or hidden while it turned, missed that
    // turn: it comes up in the orientation of the process's interface. The key window, shown,
    // is up already and stays as it stands.
    const bool comingUp = layer().hidden || !isKeyWindow();
    // comingUp is read before this line, which clears the hidden flag it depends on.
    setHidden(false);
    const Ref<UIApplication> application = UIApplication::sharedApplication(process());
    const UIInterfaceOrientation orientation =
        application ? application->statusBarOrientation() : UIInterfaceOrientationUnknown;
    // No application, or an unknown status-bar orientation, leaves the window as it stands.
    if (comingUp && orientation != UIInterfaceOrientationUnknown && orientation != interfaceOrientation_)
        standInInterfaceOrientation(orientation);
    UIApplication::windowBecameKey(ref<UIWindow>());
}

bool UIWindow::isKeyWindow() const { return UIApplication::keyWindow(process()).get() == this; }

bool UIWindow::rootControllerAllows(UIInterfaceOrientation orientation) const {
    // With no root view controller, or one whose shouldAutorotate is false, every orientation is
    // refused.
    return rootViewController_ && rootViewController_->shouldAutorotate() &&
           rootViewController_->shouldAutorotateToInterfaceOrientation(orientation);
}

bool UIWindow::_shouldAutorotateToInterfaceOrientation(int orientation) {
    return rootControllerAllows(static_cast<UIInterfaceOrientation>(orientation));
}

bool UIWindow::_shouldAutorotateToInterfaceOrientationCheckForDismissalIsRotationDisabled(
    std::int64_t orientation, bool, bool*) {
    return rootControllerAllows(static_cast<UIInterfaceOrientation>(orientation));
}

bool UIWindow::_legacyShouldAutorotateToInterfaceOrientation(std::int64_t orientation) {
    return rootControllerAllows(static_cast<UIInterfaceOrientation>(orientation));
}

void UIWindow::_finishedFullRotationFinishedContext(const Ref<NSObject>&, const Ref<NSObject>&,
                                                    const Ref<NSObject>&) {
    // An extra finish with nothing under way leaves the count at zero instead of going negative.
    if (rotationsUnderWay_ > 0) --rotationsUnderWay_;
}

bool UIWindow::agreesToRotateTo(UIInterfaceOrientation orientation) {
    bool rotationDisabled = false;
    // Each query is stored before the results are combined, so all three run even when an earlier
    // one says no; rotationDisabled stays false unless an override sets it.
    const bool current = _shouldAutorotateToInterfaceOrientation(static_cast<int>(orientation));
    const bool checked = _shouldAutorotateToInterfaceOrientationCheckForDismissalIsRotationDisabled(
        orientation, false, &rotationDisabled);
    const bool legacy = _legacyShouldAutorotateToInterfaceOrientation(orientation);
    return current && checked && legacy && !rotationDisabled;
}

void UIWindow::rotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) {
    const Ref<UIViewController> controller = rootViewController_;
    // The controller hears of the rotation while the window still stands in the old orientation.
    if (controller) controller->willAnimateRotationToInterfaceOrientationDuration(orientation, duration);
    ++rotationsUnderWay_;
    standInInterfaceOrientation(orientation);
    // The timer holds the window until the finish arrives. Two turns within one duration raise the
    // count to 2, so isRotating stays true until both timers have fired.
    process().mainQueue().after(duration, [self = ref<UIWindow>()] {
        self->_finishedFullRotationFinishedContext(nullptr, nullptr, nullptr);
    });
}

void UIWindow::standInInterfaceOrientation(UIInterfaceOrientation orientation) {
    interfaceOrientation_ = orientation;
    setFrame({{0, 0}, platform::interfaceSize(orientation, UIScreen::mainScreen(process())->bounds().size)});
    if (rootViewController_) {
        rootViewController_->view()->setFrame(bounds());
        rootViewController_->recordInterfaceOrientation(orientation);
    }
}

void UIWindow::setRotatableViewOrientation(UIInterfaceOrientation orientation, bool updateStatusBar,
                                           double duration, bool) {
    // A number that names no position returns before the status bar is touched.
    if (!UIInterfaceOrientationIsPortrait(orientation) && !UIInterfaceOrientationIsLandscape(orientation))
        return;
    // The status bar turns even when the window itself already stands in the orientation.
    if (updateStatusBar)
        if (auto application = UIApplication::sharedApplication(process()))
            application->setStatusBarOrientation(orientation, duration);
    // A window already standing in the orientation has nothing to turn, forced or not.
    if (orientation != interfaceOrientation_) rotateToInterfaceOrientation(orientation, duration);
}
