/*
 * Builds SpringBoard's own full-screen windows and the views drawn in them. Each make...Window
 * function first creates a content view the size of the main screen. It fills that view with one
 * of three things: the wallpaper and icon grid, the time and bulletins over a wallpaper, or an
 * alert box on a dimmed backdrop. It then passes the view to makeSpringBoardWindow, which picks
 * the window class from the security argument. makeScreenWindow sizes that window for the
 * orientation and sets a SpringBoardViewController as its root; the controller installs the
 * content as its view in loadView. Icon, badge and tap views keep the SBApplication itself and
 * read it when they need it.
 */
#include "springboard/SpringBoardViews.h"

#include "core/UIOrientation.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/BulletinViews.h"
#include "springboard/IconArt.h"
#include "springboard/SBAlertItemsController.h"
#include "springboard/SBApplication.h"
#include "springboard/SpringBoard.h"
#include "uikit/CairoOwners.h"
#include "uikit/Drawing.h"
#include "uikit/ScreenGeometry.h"
#include "uikit/UIColor.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace springboard {

namespace {

// A vertical two-colour wash behind the icons or the lock screen.
class WallpaperView : public UIView {
public:
    static constexpr const char* className = "SBWallpaperView";
    using Super = UIView;

    WallpaperView(CGRect frame, AppColor top, AppColor bottom)
        : UIView(frame), top_(top), bottom_(bottom) {}

    // The gradient runs along y only, from the top of the bounds (stop 0, top_) to the bottom
    // (stop 1, bottom_), and the fill covers the whole bounds, so nothing under the view shows
    // through.
    void drawContent(cairo_t* cr) const override {
        const CGRect b = bounds();
        const drawing::CairoPattern wash(
            cairo_pattern_create_linear(0, b.origin.y, 0, b.origin.y + b.size.height));
        cairo_pattern_add_color_stop_rgb(wash.get(), 0, top_.red, top_.green, top_.blue);
        cairo_pattern_add_color_stop_rgb(wash.get(), 1, bottom_.red, bottom_.green, bottom_.blue);
        cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
        cairo_set_source(cr, wash.get());
        cairo_fill(cr);
    }

private:
    AppColor top_, bottom_;
};

// Lines of text broken at spaces to fit a width, in the current font.
std::vector<std::string> wrapText(cairo_t* cr, const std::string& text, double width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    // Greedy wrap: each word is added to the current line until the measured candidate is wider
    // than width, then the line so far is emitted and the word starts the next one. For example,
    // at width 100, if "aa bb" measures 80 and "aa bb cc" measures 120, the result is "aa bb" then
    // "cc".
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // The non-empty test keeps a single word wider than width on a line of its own instead of
        // emitting an empty line before it.
        if (drawing::textExtents(cr, candidate).x_advance > width && !line.empty()) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    // Empty or all-space text gives no lines at all.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The alert box: header, message and the default button, centred on a dimmed screen.
class AlertView : public UIView {
public:
    static constexpr const char* className = "SBAlertView";
    using Super = UIView;

    AlertView(CGRect frame, std::string header, std::string message, std::string button)
        : UIView(frame), header_(std::move(header)), message_(std::move(message)),
          button_(std::move(button)) {}

    void drawContent(cairo_t* cr) const override {
        const CGRect b = bounds();
        const double width = 270, padding = 16, buttonHeight = 44;
        // The save/restore pair around the whole drawing returns the caller's font and source to
        // them afterwards.
        cairo_save(cr);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 13);
        // The 13-point font must already be selected here, because wrapText measures with the
        // current font and the message is drawn later at the same size.
        const auto lines = wrapText(cr, message_, width - 2 * padding);
        const double lineHeight = 17;
        // The box height grows with the wrapped message: with two lines it is 16 + 22 + 6 + 2 × 17
        // + 16 + 44 = 138, and the box is centred in the bounds.
        const double height = padding + 22 + 6 + lines.size() * lineHeight + padding + buttonHeight;
        const double x = (b.size.width - width) / 2, y = (b.size.height - height) / 2;
        drawing::roundedRectanglePath(cr, {{x, y}, {width, height}}, 13);
        cairo_set_source_rgba(cr, 0.97, 0.97, 0.97, 0.98);
        cairo_fill(cr);
        auto centred = [&](const std::string& text, double baseline) {
            cairo_move_to(cr, x + (width - drawing::textExtents(cr, text).x_advance) / 2, baseline);
            drawing::showText(cr, text);
        };
        // Black is set once and stays the source for both the header and the message lines.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 17);
        centred(header_, y + padding + 17);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 13);
        // The first message baseline sits 13 below the top of the message block, which starts
        // after the header's 22 and the 6 gap.
        double baseline = y + padding + 22 + 6 + 13;
        for (const auto& line : lines) {
            centred(line, baseline);
            baseline += lineHeight;
        }
        // The separator is the top edge of the 44-high button strip at the bottom of the box; the
        // button title's baseline is 28 below it.
        const double separator = y + height - buttonHeight;
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.82);
        cairo_rectangle(cr, x, separator, width, 0.5);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.0, 0.48, 1.0);
        cairo_set_font_size(cr, 17);
        centred(button_, separator + 28);
        cairo_restore(cr);
    }

private:
    std::string header_, message_, button_;
};

// A window that shows above the lock screen.
class SecureWindow : public UIWindow {
public:
    static constexpr const char* className = "SBSecureWindow";
    using Super = UIWindow;
    using UIWindow::UIWindow;
    // This override is the only difference from UIWindow.
    bool _shouldCreateContextAsSecure() const override { return true; }
};

// A window that takes touches only where its content does: one that would land on the window
// itself goes on to the windows beneath.
class PassthroughWindow : public UIWindow {
public:
    static constexpr const char* className = "SBPassthroughWindow";
    using Super = UIWindow;
    using UIWindow::UIWindow;
    Ref<UIView> hitTest(CGPoint point, const Ref<UIEvent>& event) override {
        Ref<UIView> hit = UIWindow::hitTest(point, event);
        // When the base hit test ends on the window itself, meaning no subview took the point,
        // nullptr is returned so the window does not claim the touch; a hit on any subview is
        // returned unchanged.
        return hit.get() == this ? nullptr : hit;
    }
};

// The root of each of SpringBoard's own windows: on a tablet they turn with the device; on a
// phone they stay portrait.
class SpringBoardViewController : public UIViewController {
public:
    static constexpr const char* className = "SBRootViewController";
    using Super = UIViewController;

    explicit SpringBoardViewController(Ref<UIView> content) : content_(std::move(content)) {}

    bool shouldAutorotate() const override {
        // The idiom is read at each call, so only a pad-idiom device lets these windows rotate at
        // all.
        return UIDevice::currentDevice(process())->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
    }
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const override {
        // Once rotation is allowed by shouldAutorotate, every known orientation is accepted.
        return orientation != UIInterfaceOrientationUnknown;
    }

protected:
    // No view is created here: the content given to the constructor becomes the root view, so the
    // window shows exactly what makeScreenWindow was passed.
    void loadView() override { setView(content_); }

private:
    Ref<UIView> content_;
};

// The application's badge at the top right of its icon, read afresh at every drawing, so a
// setBadge: shows at once; nothing for no badge, an empty one or "0".
class IconBadgeView : public UIView {
public:
    static constexpr const char* className = "SBIconBadgeView";
    using Super = UIView;

    IconBadgeView(CGRect frame, Ref<SBApplication> application, double iconRight)
        : UIView(frame), application_(std::move(application)), iconRight_(iconRight) {}

    void drawContent(cairo_t* cr) const override {
        const auto& badge = application_->badgeNumberOrString();
        const std::string text = badge ? platform::describeBadge(*badge) : "";
        if (text.empty() || text == "0") return;
        const double height = bounds().size.height;
        // The pill is at least as wide as it is tall and grows 9 per character: at height 24, "5"
        // gives max(24, 21) = 24 and "123" gives max(24, 39) = 39.
        const double width = std::max(height, 12.0 + 9.0 * static_cast<double>(text.size()));
        // The pill is centred 2 to the left of iconRight_: with iconRight_ 70 and width 24, x = 70
        // − 12 − 2 = 56.
        const CGRect pill = CGRectMake(iconRight_ - width / 2 - 2, 0, width, height);
        drawing::roundedRectanglePath(cr, pill, height / 2);
        cairo_set_source_rgb(cr, 1, 0.23, 0.19);
        cairo_fill(cr);
        auto white = UIColor::whiteColor(process());
        drawing::drawText(cr, text, pill, 15, white.get(), NSTextAlignmentCenter);
    }

private:
    Ref<SBApplication> application_;
    double iconRight_;
};

// An application's icon with its name and badge; a tap launches the application.
class SBIconView : public UIView {
public:
    static constexpr const char* className = "SBIconView";
    using Super = UIView;

    static constexpr platform::Message<SBIconView, void()> kIconTapped{"_iconTapped"};
    static void registerMethods(platform::ObjCClass& cls) {
        // A tap on the icon, delivered through the recognizer added in build, ends in launch.
        kIconTapped.define(cls, [](SBIconView& self) { self.launch(); });
    }

    SBIconView(CGRect frame, Ref<SBApplication> application)
        : UIView(frame), application_(std::move(application)) {}

    static constexpr double kIconSize = 60;

    // Builds the icon's subviews in this order: the image centred at y 8, the name label 4 below
    // it at y 72, and then a 24-high badge strip on top of both. The badge strip gets the icon's
    // right edge, (width + 60) / 2, which is 70 for a width of 80. makeHomeScreenWindow calls this
    // once, right after making the view.
    void build() {
        platform::Process& process = this->process();
        const double width = frame().size.width, icon = kIconSize;
        auto image = process.make<UIImageView>(CGRectMake((width - icon) / 2, 8, icon, icon));
        auto generator = process.make<SBApplicationIcon>()->initWithApplication(application_);
        image->setImage(generator->generateIconImage(1));
        addSubview(image);
        auto name = process.make<UILabel>(CGRectMake(0, 8 + icon + 4, width, 16));
        name->setText(application_->displayName());
        name->setFont(UIFont::systemFontOfSize(process, 12));
        name->setTextColor(UIColor::whiteColor(process));
        name->setTextAlignment(NSTextAlignmentCenter);
        addSubview(name);
        addSubview(process.make<IconBadgeView>(CGRectMake(0, 0, width, 24), application_, (width + icon) / 2));
        // The recognizer targets this view itself with the _iconTapped selector registered in
        // registerMethods.
        addGestureRecognizer(process.make<UITapGestureRecognizer>(ref<NSObject>(), std::string(kIconTapped.selector)));
    }

private:
    void launch() {
        // The launch happens only when the shared application is a SpringBoard; otherwise the tap
        // does nothing.
        if (auto springBoard = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(process())))
            springBoard->launchApplicationWithIdentifierSuspended(application_->bundleIdentifier(), false);
    }

    Ref<SBApplication> application_;
};

// The home screen: the wallpaper and a grid of icons, laid out for the view's bounds (four
// columns on a narrow screen, six on a wide one).
class HomeScreenView : public UIView {
public:
    static constexpr const char* className = "SBHomeScreenView";
    using Super = UIView;
    using UIView::UIView;

    void addIcon(const Ref<SBIconView>& icon) {
        icons_.push_back(icon);
        addSubview(icon);
    }

    void layoutSubviews() override {
        const CGSize size = bounds().size;
        // The column rule matches the cell width computed in makeHomeScreenWindow; the two must
        // change together or the icons will not fit their cells.
        const int columns = size.width < 500 ? 4 : 6;
        const double cellWidth = size.width / columns, cellHeight = 96, top = 28;
        // Icons fill the grid row by row in the order they were added. For example, with 4 columns
        // on a 320-wide view (cell 80), icon 5 falls in column 1, row 1, and is centred at (120,
        // 28 + 144 = 172).
        for (std::size_t i = 0; i < icons_.size(); ++i)
            icons_[i]->setCenter({(static_cast<double>(i % columns) + 0.5) * cellWidth,
                                  top + (static_cast<double>(i / columns) + 0.5) * cellHeight});
    }

private:
    std::vector<Ref<SBIconView>> icons_;
};

// The lock screen: the time near the top, the bulletins under it and the hint near the
// bottom.
class LockScreenView : public UIView {
public:
    static constexpr const char* className = "SBLockScreenView";
    using Super = UIView;

    LockScreenView(CGRect frame, Ref<UILabel> time, Ref<UIView> bulletins, Ref<UILabel> hint)
        : UIView(frame), time_(std::move(time)), bulletins_(std::move(bulletins)), hint_(std::move(hint)) {}

    // Over the wallpaper.
    void addContent(const Ref<UIView>& wallpaper) {
        // The wallpaper is added first so it sits behind the labels and the list; the direct
        // layoutSubviews call then places them before any layout pass has run.
        addSubview(wallpaper);
        addSubview(time_);
        addSubview(bulletins_);
        addSubview(hint_);
        layoutSubviews();
    }

    void layoutSubviews() override {
        const CGSize size = bounds().size;
        // Positions scale with height: for a height of 568, the time is at 68.16, the list at
        // 168.16 and the hint at 508, which leaves the list 508 − 10 − 168.16 = 329.84 high. On a
        // very short view, max clamps the list height to 0.
        const double timeTop = size.height * 0.12, listTop = timeTop + 100, hintTop = size.height - 60;
        time_->setFrame(CGRectMake(0, timeTop, size.width, 90));
        bulletins_->setFrame(CGRectMake(0, listTop, size.width, std::max(0.0, hintTop - 10 - listTop)));
        hint_->setFrame(CGRectMake(0, hintTop, size.width, 24));
    }

private:
    Ref<UILabel> time_;
    Ref<UIView> bulletins_;
    Ref<UILabel> hint_;
};

Ref<UIView> wallpaper(platform::Process& springBoard, CGRect screen, AppColor top, AppColor bottom) {
    auto view = springBoard.make<WallpaperView>(screen, top, bottom);
    // The flexible mask makes the wallpaper follow its superview's size, for example when a window
    // turns.
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    return view;
}

// The label is made without a frame; LockScreenView's layoutSubviews gives it one.
Ref<UILabel> centredLabel(platform::Process& springBoard, const std::string& text, double fontSize,
                          Ref<UIColor> color) {
    auto label = springBoard.make<UILabel>();
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(springBoard, fontSize));
    label->setTextColor(std::move(color));
    label->setTextAlignment(NSTextAlignmentCenter);
    return label;
}

// A window of `Window`'s class over the whole screen, as makeSpringBoardWindow describes it.
template <class Window>
Ref<UIWindow> makeScreenWindow(platform::Process& springBoard, double level, const Ref<UIView>& content,
                               UIInterfaceOrientation orientation) {
    // The window's frame is the panel's size as interfaceSize gives it for the orientation, at the
    // origin.
    const CGSize panel = UIScreen::mainScreen(springBoard)->bounds().size;
    Ref<UIWindow> window =
        springBoard.make<Window>(CGRect{{0, 0}, platform::interfaceSize(orientation, panel)});
    // For an unknown orientation, the window is left at its own default.
    if (orientation != UIInterfaceOrientationUnknown) window->setInterfaceOrientation(orientation);
    window->setWindowLevel(level);
    // The content is made to follow the window's size before it becomes the root view.
    content->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    window->setRootViewController(springBoard.make<SpringBoardViewController>(content));
    return window;
}

}  // namespace

Ref<UIWindow> makeSpringBoardWindow(platform::Process& springBoard, double level, const Ref<UIView>& content,
                                    WindowSecurity security, UIInterfaceOrientation orientation) {
    // A secure request gets a SecureWindow; any other value gets a plain UIWindow.
    return security == WindowSecurity::secure
               ? makeScreenWindow<SecureWindow>(springBoard, level, content, orientation)
               : makeScreenWindow<UIWindow>(springBoard, level, content, orientation);
}

Ref<UIWindow> makePassthroughWindow(platform::Process& springBoard, double level, const Ref<UIView>& content,
                                    UIInterfaceOrientation orientation) {
    return makeScreenWindow<PassthroughWindow>(springBoard, level, content, orientation);
}

Ref<UIWindow> makeHomeScreenWindow(platform::Process& springBoard) {
    const CGRect screen = UIScreen::mainScreen(springBoard)->bounds();
    auto home = springBoard.make<HomeScreenView>(screen);
    home->addSubview(wallpaper(springBoard, screen, AppColor{0.16, 0.36, 0.56}, AppColor{0.55, 0.33, 0.50}));
    // The icon views are given the same cell width that HomeScreenView::layoutSubviews uses to
    // centre them.
    const double cellWidth = screen.size.width / (screen.size.width < 500 ? 4 : 6);
    auto controller = springBoard.sharedInstance<SBApplicationController>();
    // One icon is made for each application, in the controller's allApplications order.
    for (const auto& application : controller->allApplications()) {
        auto icon = springBoard.make<SBIconView>(CGRectMake(0, 0, cellWidth, 96), application);
        icon->build();
        home->addIcon(icon);
    }
    // The grid is laid out once here, before the view is placed in a window.
    home->layoutSubviews();
    // The home screen window is normal, not secure, and stands in the default portrait
    // orientation.
    return makeSpringBoardWindow(springBoard, kHomeScreenWindowLevel, home);
}

Ref<UIWindow> makeLockScreenWindow(platform::Process& springBoard) {
    const CGRect screen = UIScreen::mainScreen(springBoard)->bounds();
    auto lock = springBoard.make<LockScreenView>(
        screen, centredLabel(springBoard, "9:41", 80, UIColor::whiteColor(springBoard)),
        makeLockScreenBulletinList(springBoard),
        centredLabel(springBoard, "Locked", 16,
                     UIColor::colorWithRedGreenBlueAlpha(springBoard, 1, 1, 1, 0.8)));
    lock->addContent(
        wallpaper(springBoard, screen, AppColor{0.05, 0.07, 0.12}, AppColor{0.18, 0.20, 0.30}));
    // The lock screen uses a secure window.
    return makeSpringBoardWindow(springBoard, kLockScreenWindowLevel, lock, WindowSecurity::secure);
}

Ref<UIWindow> makeAlertWindow(platform::Process& springBoard, const Ref<SBAlertItem>& alert) {
    std::string header, message, button;
    // Only an SBUserNotificationAlert supplies texts; any other alert item draws the box with an
    // empty header, message and button.
    if (auto* notification = dynamic_cast<SBUserNotificationAlert*>(alert.get())) {
        header = notification->alertHeader();
        message = notification->alertMessage();
        button = notification->defaultButtonTitle();
    }
    auto box = springBoard.make<AlertView>(UIScreen::mainScreen(springBoard)->bounds(), header, message, button);
    // The 40 % black background dims the whole screen under the box, which drawContent paints on
    // top of it.
    box->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(springBoard, 0, 0, 0, 0.4));
    return makeSpringBoardWindow(springBoard, kAlertWindowLevel, box, WindowSecurity::secure);
}

}  // namespace springboard
