/*
 * Builds and lays out the overlay's side window. A horizontally paging scroll view carries the
 * pull view, which holds the vertical grabber strip and the scaled application container; the
 * context view sits inside that container. initWithFrame stores the scale and the shared window in
 * the overlay's window module before buildTree, which reads the scale. fixWithOrientation lays the
 * same tree out again for each turn, updating that scale. The scale is (dimension − strip width) /
 * dimension, so the scaled container plus the strip span the dimension.
 */
#include "TWWindow.h"

#include "Log.h"
#include "Orientation.h"
#include "Overlay.h"
#include "TWAppTray.h"
#include "TWGrabber.h"
#include "TWHelper.h"

#include "runtime/Process.h"
#include "uikit/UIColor.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIScreen.h"

#include <cmath>

namespace tarnwick {

namespace {

// Until it first shows and takes its rows' height, the quick-switch list stands as a square
// whose bottom edge is the grabber's.
constexpr double kQuickSwitchListHeightAtCreation = TWWindow::kQuickSwitchListWidth;
constexpr double kQuickSwitchListCornerRadius = 5;
// Where the grabber strip starts scrolled to: a fixed number, whatever the screen.
constexpr CGPoint kStripOffsetAtCreation{0, 250};

// The landscape swap: laid out in one landscape orientation, the container takes the other's
// quarter turn, the opposite of the turn the hosted view is given in the same orientation.
UIInterfaceOrientation swappedLandscape(UIInterfaceOrientation landscape) {
    return landscape == UIInterfaceOrientationLandscapeRight ? UIInterfaceOrientationLandscapeLeft
                                                             : UIInterfaceOrientationLandscapeRight;
}

// The orientation whose rotation the layout gives the container: a portrait one itself, a
// landscape one swapped; unknown, which leaves the scale and the inset alone, for anything
// else.
UIInterfaceOrientation layoutCodeForOrientation(UIInterfaceOrientation orientation) {
    if (UIInterfaceOrientationIsPortrait(orientation)) return orientation;
    if (UIInterfaceOrientationIsLandscape(orientation)) return swappedLandscape(orientation);
    return UIInterfaceOrientationUnknown;
}

}  // namespace

// Missing settings and a stored 0 both give full opacity; any other stored value is used as it is.
float windowOpacity(platform::Process& process) {
    const auto preferences = TWHelper::settings(process);
    const float opacity = preferences ? preferences->floatValue("windowOpacity") : 0;
    return opacity == 0 ? 1.0f : opacity;
}

TWWindow::TWWindow(Overlay& overlay) : overlay_(overlay) {}

void TWWindow::registerMethods(platform::ObjCClass& cls) {
    using platform::Message;
    // Exposes actions, views, flags and values by selector, each calling the C++ member of the
    // same name.
    Message<TWWindow, void()>{"tapGrabber"}.define(cls, [](TWWindow& w) { w.tapGrabber(); });
    Message<TWWindow, void()>{"close"}.define(cls, [](TWWindow& w) { w.close(); });
    Message<TWWindow, void(Ref<UIGestureRecognizer>)>{"holdGrabber:"}.define(
        cls, [](TWWindow& w, Ref<UIGestureRecognizer> r) { w.holdGrabber(r); });

    // Properties, read by selector (the inspector reads the window through these).
    auto view = [&]<class V>(const char* selector, Ref<V> (TWWindow::*getter)() const) {
        Message<TWWindow, Ref<UIView>()>{selector}.define(
            cls, [getter](TWWindow& w) -> Ref<UIView> { return (w.*getter)(); });
    };
    view("scrollView", &TWWindow::scrollView);
    view("verticalScrollView", &TWWindow::verticalScrollView);
    view("pullView", &TWWindow::pullView);
    view("applicationContainerView", &TWWindow::applicationContainerView);
    view("applicationView", &TWWindow::applicationView);
    view("contextView", &TWWindow::contextView);
    view("quickSwitchTableView", &TWWindow::quickSwitchTableView);
    view("blackout", &TWWindow::blackout);
    view("grabber", &TWWindow::grabber);
    view("appTray", &TWWindow::appTray);
    Message<TWWindow, Ref<UIViewController>()>{"primaryVC"}.define(
        cls, [](TWWindow& w) { return w.primaryVC(); });
    auto flag = [&](const char* selector, bool (TWWindow::*getter)() const) {
        Message<TWWindow, bool()>{selector}.define(cls, [getter](TWWindow& w) { return (w.*getter)(); });
    };
    flag("isOpen", &TWWindow::isOpen);
    flag("isHidden", &TWWindow::isHidden);
    flag("isFullscreen", &TWWindow::isFullscreen);
    flag("isManuallyHidden", &TWWindow::isManuallyHidden);
    Message<TWWindow, std::optional<std::string>()>{"currentHostedBundleIdentifier"}.define(
        cls, [](TWWindow& w) { return w.currentHostedBundleIdentifier(); });
    Message<TWWindow, std::optional<std::vector<std::string>>()>{"quickSwitchArray"}.define(
        cls, [](TWWindow& w) { return w.quickSwitchArray(); });
    Message<TWWindow, std::int64_t()>{"currentOrientation"}.define(
        cls, [](TWWindow& w) -> std::int64_t { return w.currentOrientation(); });
}

Ref<TWWindow> TWWindow::initWithFrame(CGRect frame) {
    setFrame(frame);
    platform::Process& process = this->process();
    currentOrientation_ = deviceOrientation();
    WindowModule& windowModule = overlay_.windowModule;
    windowModule.applicationScale = scaleForDimension(UIScreen::mainScreen(process)->bounds().size.width);
    // The window module takes a strong reference to this window before the tree is built.
    windowModule.sharedWindow = ref<TWWindow>();
    buildTree(frame);
    // Shown, a window made while SpringBoard stands turned turns with it; the layout comes
    // after, so that it finds the root view standing as the orientation it lays out for.
    makeKeyAndVisible();
    fixWithOrientation(UIInterfaceOrientationForDeviceOrientation(deviceOrientation()));
    return ref<TWWindow>();
}

void TWWindow::buildTree(CGRect frame) {
    platform::Process& process = this->process();
    const double W = frame.size.width, H = frame.size.height;
    const double s = overlay_.windowModule.applicationScale;
    // h is the scaled height shared by the strip and the container, both centred vertically at (H
    // − h) / 2. For instance, if the strip were 20 points wide on a 320 by 480 screen, s would be
    // 300/320 = 0.9375 and h would be 450, with a top offset of 15.
    const double h = H * s;

    primaryVC_ = process.make<TWViewController>();
    primaryVC_->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    setRootViewController(primaryVC_);
    const Ref<UIView> root = primaryVC_->view();

    setHidden(false);
    setWindowLevel(kWindowLevel);
    setAlpha(windowOpacity(process));
    setUserInteractionEnabled(true);
    setClipsToBounds(false);
    setBackgroundColor(UIColor::clearColor(process));

    // The blackout covers the whole window, starts fully transparent and takes touches; the
    // recognizers added later make a tap or a right swipe on it close the window.
    blackout_ = process.make<UIView>(this->frame());
    blackout_->setBackgroundColor(UIColor::blackColor(process));
    blackout_->setAlpha(0);
    blackout_->setUserInteractionEnabled(true);
    root->addSubview(blackout_);

    scrollView_ = process.make<UIScrollView>(this->frame());
    scrollView_->setBackgroundColor(UIColor::clearColor(process));
    // The content is one screen plus the pull view, less the strip. At offset 0 only the strip
    // shows at the right edge; paging across brings the pull view onto the screen.
    scrollView_->setContentSize({2 * W - kStripWidth, H});
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setDelegate(ref<TWWindow>());
    scrollView_->setUserInteractionEnabled(true);
    root->addSubview(scrollView_);

    // The pull view starts at W − kStripWidth, so its first strip-width of points is the part
    // visible at offset 0.
    pullView_ = process.make<UIView>(CGRectMake(W - kStripWidth, 0, W, H));
    pullView_->setBackgroundColor(UIColor::clearColor(process));
    pullView_->setAlpha(1.0);
    pullView_->setUserInteractionEnabled(true);
    scrollView_->addSubview(pullView_);

    verticalScrollView_ = process.make<UIScrollView>(CGRectMake(0, (H - h) / 2, kStripWidth, h));
    verticalScrollView_->setBackgroundColor(UIColor::clearColor(process));
    verticalScrollView_->setShowsVerticalScrollIndicator(false);
    verticalScrollView_->setUserInteractionEnabled(true);
    verticalScrollView_->setClipsToBounds(false);
    verticalScrollView_->setDecelerationRate(UIScrollViewDecelerationRateFast);
    verticalScrollView_->setBounces(true);
    verticalScrollView_->setContentSize({kStripWidth, 2 * h});
    pullView_->addSubview(verticalScrollView_);

    grabber_ = process.make<TWGrabber>()->initWithTheme(TWHelper::currentThemePath(process));
    verticalScrollView_->addSubview(grabber_);

    applicationContainerView_ = process.make<UIView>(CGRectMake(kStripWidth, (H - h) / 2, W, h));
    applicationContainerView_->setBackgroundColor(UIColor::whiteColor(process));
    applicationContainerView_->layer().cornerRadius = kContainerCornerRadius;
    applicationContainerView_->setClipsToBounds(true);
    pullView_->addSubview(applicationContainerView_);

    // The theme frame is captured before the grabber's frame is replaced below, so the
    // quick-switch list is placed from the theme's own position.
    const CGRect themeFrame = grabber_->frame();
    quickSwitchTableView_ = process.make<UITableView>(
        CGRectMake(themeFrame.origin.x,
                   themeFrame.origin.y - kQuickSwitchListHeightAtCreation + themeFrame.size.height,
                   kQuickSwitchListWidth, kQuickSwitchListHeightAtCreation),
        UITableViewStylePlain);
    quickSwitchTableView_->setTableDelegate(ref<TWWindow>());
    quickSwitchTableView_->setDataSource(ref<TWWindow>());
    quickSwitchTableView_->setClipsToBounds(false);
    quickSwitchTableView_->layer().cornerRadius = kQuickSwitchListCornerRadius;
    quickSwitchTableView_->setSeparatorColor(UIColor::clearColor(process));
    // Inserted below the grabber so the grabber draws over the list; it starts fully transparent.
    verticalScrollView_->insertSubviewBelowSubview(quickSwitchTableView_, grabber_);
    quickSwitchTableView_->setAlpha(0);

    const CGRect screen = UIScreen::mainScreen(process)->bounds();
    contextView_ = process.make<UIView>(CGRectMake(0, 0, screen.size.width, screen.size.height));
    // The context view is screen-sized and scaled by s. Scaling about the centre shifts its frame,
    // so the origin is then moved back to 0,0.
    contextView_->setTransform(CGAffineTransformMakeScale(s, s));
    contextView_->setFrame({{0, 0}, contextView_->frame().size});
    contextView_->setBackgroundColor(UIColor::clearColor(process));
    applicationContainerView_->addSubview(contextView_);

    // The tray is made after the context view exists, because initWithTWWindow copies the context
    // view's frame.
    appTray_ = process.make<TWAppTray>(overlay_)->initWithTWWindow(ref<TWWindow>());

    const double gh = themeFrame.size.height;
    // Puts the grabber at the bottom of the strip's visible height h, keeping the theme's x, width
    // and height.
    grabber_->setFrame(CGRectMake(themeFrame.origin.x, h - gh, themeFrame.size.width, gh));
    verticalScrollView_->setContentSize({kStripWidth, 2 * h - gh});
    verticalScrollView_->setContentOffsetAnimated(kStripOffsetAtCreation, true);

    addRecognizers();
}

void TWWindow::addRecognizers() {
    platform::Process& process = this->process();
    const Ref<NSObject> target = ref<TWWindow>();
    // A right swipe or a tap on the blackout closes the window; a 0.3-second press or a tap on the
    // grabber goes to holdGrabber: or tapGrabber.
    auto swipe = process.make<UISwipeGestureRecognizer>(target, "close");
    swipe->setDirection(UISwipeGestureRecognizerDirectionRight);
    blackout_->addGestureRecognizer(swipe);
    blackout_->addGestureRecognizer(process.make<UITapGestureRecognizer>(target, "close"));
    auto hold = process.make<UILongPressGestureRecognizer>(target, "holdGrabber:");
    hold->setMinimumPressDuration(0.3);
    grabber_->addGestureRecognizer(hold);
    grabber_->addGestureRecognizer(process.make<UITapGestureRecognizer>(target, "tapGrabber"));
}

void TWWindow::fixWithOrientation(UIInterfaceOrientation orientation) {
    // While the user has hidden the window and it is slid out, the layout is skipped. The
    // orientation asked for is kept in layoutSkippedWhileHidden_; any other call clears it.
    if (isManuallyHidden_ && slidOut_) {
        layoutSkippedWhileHidden_ = orientation;
        return;
    }
    layoutSkippedWhileHidden_.reset();
    // Before the first pin the container keeps its creation layout; the rest, the grabber's
    // strip among it, follows the turn all the same.
    const bool pinned = currentHostedBundleIdentifier_.has_value();
    if (pinned)
        writeLog(process(), kOverlayLibraryName, kWindowLogModule, 274, LogLevel::info,
                 "FIXING WITH ORIENTATION!!");
    // Unknown resolves to the current device orientation.
    const UIInterfaceOrientation o = orientation == UIInterfaceOrientationUnknown
                                         ? UIInterfaceOrientationForDeviceOrientation(deviceOrientation())
                                         : orientation;
    const Ref<UIView> root = primaryVC_->view();
    const UIInterfaceOrientation layoutCode = layoutCodeForOrientation(o);
    // The scale is computed again only for a portrait or landscape orientation; otherwise the last
    // scale stays.
    if (layoutCode != UIInterfaceOrientationUnknown)
        overlay_.windowModule.applicationScale = scaleForOrientation(o);

    // The sizes come from the root view's frame, which the shown window has already turned to the
    // new orientation.
    const double Vw = root->frame().size.width, Vh = root->frame().size.height;
    const double s = overlay_.windowModule.applicationScale;
    const double h = Vh * s;
    setFrame(root->bounds());
    blackout_->setFrame(root->bounds());
    scrollView_->setFrame(root->bounds());
    scrollView_->setContentSize({2 * Vw - kStripWidth, Vh});
    pullView_->setFrame(CGRectMake(Vw - kStripWidth, 0, Vw, Vh));
    verticalScrollView_->setFrame(CGRectMake(0, (Vh - h) / 2, kStripWidth, h));
    const double gh = grabber_->frame().size.height;
    verticalScrollView_->setContentSize({kStripWidth, 2 * h - gh});
    const CGRect grabberFrame = grabber_->frame();
    grabber_->setFrame(CGRectMake(grabberFrame.origin.x, h - gh, grabberFrame.size.width, gh));
    if (pinned) {
        // The container's transform is set before its frame, because frame is read under the new
        // transform.
        applicationContainerView_->setTransform(transformForOrientation(layoutCode));
        applicationContainerView_->setFrame(
            CGRectMake(kStripWidth, verticalScrollView_->frame().origin.y, Vw * s, Vh * s));
    }
    // Portrait clears the inset and landscape applies kLandscapeContentInset; unknown leaves the
    // inset as it was.
    if (UIInterfaceOrientationIsPortrait(layoutCode)) scrollView_->setContentInset({0, 0, 0, 0});
    else if (UIInterfaceOrientationIsLandscape(layoutCode)) scrollView_->setContentInset(kLandscapeContentInset);
}

CGAffineTransform TWWindow::transformForOrientation(UIInterfaceOrientation orientation) const {
    return rotationForOrientation(orientation);
}

float TWWindow::scaleForDimension(double dimension) {
    // With the same numbers as above, a 320-point dimension and a 20-point strip give 300/320 =
    // 0.9375. A dimension equal to the strip width gives 0.
    return static_cast<float>((dimension - kStripWidth) / dimension);
}

float TWWindow::scaleForOrientation(UIInterfaceOrientation orientation) const {
    const CGRect root = primaryVC_->view()->frame();
    // Landscape takes the root view's height as the dimension; portrait takes its width.
    return scaleForDimension(UIInterfaceOrientationIsLandscape(orientation) ? root.size.height : root.size.width);
}

UIDeviceOrientation TWWindow::deviceOrientation() const {
    return UIDevice::currentDevice(process())->orientation();
}

}  // namespace tarnwick
