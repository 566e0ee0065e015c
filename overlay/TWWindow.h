// The side window: one full-screen window above the applications, transparent but where its
// views draw. From the bottom up: a black backdrop whose alpha follows the pull, and a
// horizontal pager whose content ends with the pull view. With the pager at rest closed, only
// the pull view's first 50 points show at the right screen edge: the vertical strip that
// carries the grabber. Pulled in, the pull view shows the strip and, beside it, the rounded
// container in which the pinned application's live view is shown scaled down.
#pragma once

#include "TWHelper.h"

#include "core/UIOrientation.h"
#include "runtime/Message.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class UIGestureRecognizer;

namespace tarnwick {

class Overlay;
class TWAppTray;
class TWGrabber;

// The side window's root view controller. The in-app client recognises it by its class name.
class TWViewController : public UIViewController {
public:
    static constexpr const char* className = kOverlayViewControllerClassName;
    using Super = UIViewController;

    bool shouldAutorotate() const override { return true; }
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation) const override { return true; }
    bool windowShouldAutorotateToInterfaceOrientation(const Ref<UIWindow>&,
                                                      UIInterfaceOrientation) const override {
        return true;
    }
};

class TWWindow : public UIWindow, public UITableViewDelegate, public UITableViewDataSource {
public:
    static constexpr const char* className = "TWWindow";
    using Super = UIWindow;

    static constexpr double kWindowLevel = 1075.0;
    static constexpr double kStripWidth = 50;
    // In landscape the pager's content ends 40 points short, so the window opens that much
    // less far than in portrait: to W − 90 rather than W − 50.
    static constexpr UIEdgeInsets kLandscapeContentInset{0, 0, 0, -40};
    // The container's rounded corners, squared only while it fills the screen.
    static constexpr double kContainerCornerRadius = 10;
    // The quick-switch list is this wide whenever it stands, at creation and when it shows.
    static constexpr double kQuickSwitchListWidth = 150;

    explicit TWWindow(Overlay& overlay);
    // Its properties and actions as messages, as the runtime knows them.
    static void registerMethods(platform::ObjCClass& cls);

    // initWithFrame: builds the whole view tree; none when the window cannot be made.
    Ref<TWWindow> initWithFrame(CGRect frame);

    // Re-lays the tree out for an orientation (unknown: the device's own). Until the first pin
    // the container keeps its creation layout; slid out on the user's request, the window is
    // laid out when it is revealed.
    void fixWithOrientation(UIInterfaceOrientation orientation);
    CGAffineTransform transformForOrientation(UIInterfaceOrientation orientation) const;

    // Pins an application (or "", the empty placeholder) into the container.
    void pinAppWithBundleIdentifier(const std::optional<std::string>& bundleIdentifier);

    // Position and visibility.
    void tapGrabber();
    void open();
    void close();
    void hide();
    void reveal();
    void enterFullScreen();
    void exitFullScreen();

    // The quick-switch list. A long press on the grabber shows it above the grabber while the
    // window is closed (or takes an open window to full screen); the row under the finger is
    // enlarged, and lifting on a row pins that application and opens the window.
    void holdGrabber(const Ref<UIGestureRecognizer>& recognizer);
    // Bundle identifiers, top row first: the favourites, or the app switcher's first `count`
    // items reversed so that the most recent stands nearest the grabber.
    std::vector<std::string> getQuickSwitchItems(std::int32_t count);
    std::int64_t tableViewNumberOfRowsInSection(const Ref<UITableView>&, std::int64_t) override;
    double tableViewHeightForRowAtIndexPath(const Ref<UITableView>&, NSIndexPath) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(const Ref<UITableView>& tableView,
                                                        NSIndexPath indexPath) override;
    // A touch on the list chooses nothing: only the long press does.
    void tableViewDidSelectRowAtIndexPath(const Ref<UITableView>&, NSIndexPath) override {}
    // Enlarges a row above the others, or returns it to normal size; none does nothing.
    void animateZoomforCell(const Ref<UITableViewCell>& cell);
    void animateZoomforCellremove(const Ref<UITableViewCell>& cell);

    // The platform's private autorotation questions and its rotation's end.
    bool _shouldAutorotateToInterfaceOrientation(int orientation) override;
    bool _shouldAutorotateToInterfaceOrientationCheckForDismissalIsRotationDisabled(
        std::int64_t, bool, bool*) override {
        return true;
    }
    bool _legacyShouldAutorotateToInterfaceOrientation(std::int64_t) override { return true; }
    bool _shouldCreateContextAsSecure() const override;
    void _finishedFullRotationFinishedContext(const Ref<NSObject>& animation,
                                              const Ref<NSObject>& finished,
                                              const Ref<NSObject>& context) override;

    // The scroll views' callbacks (the pager's; the quick-switch table's arrive too).
    void scrollViewDidScroll(const Ref<UIScrollView>& scrollView) override;
    void scrollViewWillEndDraggingWithVelocityTargetContentOffset(const Ref<UIScrollView>& scrollView,
                                                                  CGPoint velocity,
                                                                  CGPoint* targetContentOffset) override;
    void scrollViewDidEndDecelerating(const Ref<UIScrollView>& scrollView) override;
    void scrollViewDidEndScrollingAnimation(const Ref<UIScrollView>& scrollView) override;
    // Closed, only the grabber takes touches; open, everything off the grabber goes to the
    // backdrop.
    Ref<UIView> hitTest(CGPoint point, const Ref<UIEvent>& event) override;

    Ref<UIViewController> primaryVC() const { return primaryVC_; }
    void setPrimaryVC(Ref<UIViewController> controller) { primaryVC_ = std::move(controller); }
    Ref<UIScrollView> scrollView() const { return scrollView_; }
    Ref<UIScrollView> verticalScrollView() const { return verticalScrollView_; }
    Ref<UIView> pullView() const { return pullView_; }
    Ref<UIView> applicationContainerView() const { return applicationContainerView_; }
    Ref<UIView> applicationView() const { return applicationView_; }
    void setApplicationView(Ref<UIView> view) { applicationView_ = std::move(view); }
    Ref<UIView> contextView() const { return contextView_; }
    void setContextView(Ref<UIView> view) { contextView_ = std::move(view); }
    Ref<UITableView> quickSwitchTableView() const { return quickSwitchTableView_; }
    const std::optional<std::vector<std::string>>& quickSwitchArray() const { return quickSwitchArray_; }
    Ref<UIView> blackout() const { return blackout_; }
    Ref<TWGrabber> grabber() const { return grabber_; }
    Ref<TWAppTray> appTray() const { return appTray_; }

    bool isOpen() const { return isOpen_; }
    void setIsOpen(bool open) { isOpen_ = open; }
    // Takes the place of the view's own hidden-state getter: the window always answers NO,
    // whatever setHidden: last gave it.
    bool isHidden() const override { return isHidden_; }
    void setIsHidden(bool hidden) { isHidden_ = hidden; }
    bool isFullscreen() const { return isFullscreen_; }
    void setIsFullscreen(bool fullscreen) { isFullscreen_ = fullscreen; }
    bool isManuallyHidden() const { return isManuallyHidden_; }
    void setIsManuallyHidden(bool hidden) { isManuallyHidden_ = hidden; }
    const std::optional<std::string>& currentHostedBundleIdentifier() const {
        return currentHostedBundleIdentifier_;
    }
    void setCurrentHostedBundleIdentifier(std::optional<std::string> identifier) {
        currentHostedBundleIdentifier_ = std::move(identifier);
    }
    // The device orientation the window last followed.
    UIDeviceOrientation currentOrientation() const { return currentOrientation_; }
    void setCurrentOrientation(UIDeviceOrientation orientation) { currentOrientation_ = orientation; }

private:
    struct OpenPosition {
        double x;
        float scale;
    };

    void buildTree(CGRect frame);
    void addRecognizers();
    // (d − 50) / d, kept as a float.
    static float scaleForDimension(double dimension);
    // From the root view's width in portrait, its height in landscape.
    float scaleForOrientation(UIInterfaceOrientation orientation) const;
    // Read afresh at every use: SpringBoard's view of the device may change at any message.
    UIDeviceOrientation deviceOrientation() const;
    OpenPosition openPosition(bool landscape) const;
    void turnContextView();
    void resetContextViewPlacement();
    void rotationFollowUp(UIInterfaceOrientation orientation);
    bool isPager(const Ref<UIScrollView>& scrollView) const;
    void pinAgainLater(int remaining);
    bool hostsApplication() const;
    void recordPinnedIdentifier(std::string identifier);

    // The quick-switch list's steps: shown at the press's beginning, following the finger,
    // choosing at the lift, and fading out at the end of every press.
    void showQuickSwitchList();
    void trackQuickSwitchFinger(const UIGestureRecognizer& recognizer);
    void chooseFromQuickSwitchList(const UIGestureRecognizer& recognizer);
    void fadeQuickSwitchList(std::function<void(bool)> completion = {});
    std::optional<NSIndexPath> quickSwitchRowUnderFinger(const UIGestureRecognizer& recognizer) const;
    Ref<UITableViewCell> quickSwitchCell(const std::optional<NSIndexPath>& indexPath) const;

    Overlay& overlay_;
    Ref<UIViewController> primaryVC_;
    Ref<UIScrollView> scrollView_;
    Ref<UIScrollView> verticalScrollView_;
    Ref<UIView> pullView_;
    Ref<UIView> applicationContainerView_;
    Ref<UIView> applicationView_;
    Ref<UIView> contextView_;
    Ref<UITableView> quickSwitchTableView_;
    std::optional<std::vector<std::string>> quickSwitchArray_;
    Ref<UIView> blackout_;
    Ref<TWGrabber> grabber_;
    Ref<TWAppTray> appTray_;
    bool isOpen_ = false;
    bool isHidden_ = false;
    bool isFullscreen_ = false;
    bool isManuallyHidden_ = false;
    std::optional<std::string> currentHostedBundleIdentifier_;
    UIDeviceOrientation currentOrientation_ = UIDeviceOrientationUnknown;
    // How many reveals have begun: a hide's late completion leaves the alpha alone once a
    // reveal has begun since that hide, so the later request wins.
    std::uint64_t revealsBegun_ = 0;
    // hide has slid the window out and no reveal has begun since: no one sees it.
    bool slidOut_ = false;
    // The orientation of the last layout skipped while the window stood slid out on the
    // user's request, which its reveal lays it out for.
    std::optional<UIInterfaceOrientation> layoutSkippedWhileHidden_;
    // An entry into full screen has begun and neither completed nor been left since. Its
    // completion marks the window full screen only when no exit has begun since the entry
    // began: a closed window never counts as full screen.
    bool enteringFullScreen_ = false;
    std::uint64_t fullScreenExitsBegun_ = 0;
};

// The window's alpha for the preference windowOpacity: 0 or absent is 1.0.
float windowOpacity(platform::Process& process);

}  // namespace tarnwick
