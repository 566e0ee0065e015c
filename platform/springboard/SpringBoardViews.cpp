#include "springboard/SpringBoardViews.h"

#include "device/Device.h"
#include "device/Process.h"
#include "springboard/SBAlertItemsController.h"
#include "springboard/IconArt.h"
#include "springboard/SBApplication.h"
#include "uikit/Drawing.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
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

    void drawContent(cairo_t* cr) const override {
        const CGRect b = bounds();
        cairo_pattern_t* wash = cairo_pattern_create_linear(0, b.origin.y, 0, b.origin.y + b.size.height);
        cairo_pattern_add_color_stop_rgb(wash, 0, top_.red, top_.green, top_.blue);
        cairo_pattern_add_color_stop_rgb(wash, 1, bottom_.red, bottom_.green, bottom_.blue);
        cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
        cairo_set_source(cr, wash);
        cairo_fill(cr);
        cairo_pattern_destroy(wash);
    }

private:
    AppColor top_, bottom_;
};

// Lines of text broken at spaces to fit a width, in the current font.
std::vector<std::string> wrapText(cairo_t* cr, const std::string& text, double width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        cairo_text_extents_t extents;
        cairo_text_extents(cr, candidate.c_str(), &extents);
        if (extents.x_advance > width && !line.empty()) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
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
        cairo_save(cr);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 13);
        const auto lines = wrapText(cr, message_, width - 2 * padding);
        const double lineHeight = 17;
        const double height = padding + 22 + 6 + lines.size() * lineHeight + padding + buttonHeight;
        const double x = (b.size.width - width) / 2, y = (b.size.height - height) / 2;
        drawing::roundedRectanglePath(cr, {{x, y}, {width, height}}, 13);
        cairo_set_source_rgba(cr, 0.97, 0.97, 0.97, 0.98);
        cairo_fill(cr);
        auto centred = [&](const std::string& text, double baseline) {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, text.c_str(), &extents);
            cairo_move_to(cr, x + (width - extents.x_advance) / 2, baseline);
            cairo_show_text(cr, text.c_str());
        };
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 17);
        centred(header_, y + padding + 17);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 13);
        double baseline = y + padding + 22 + 6 + 13;
        for (const auto& line : lines) {
            centred(line, baseline);
            baseline += lineHeight;
        }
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
    bool _shouldCreateContextAsSecure() const override { return true; }
};

Ref<UIView> iconCell(platform::Process& process, const Ref<SBApplication>& app, CGRect cell) {
    auto container = process.make<UIView>(cell);
    const double icon = 60;
    auto image = process.make<UIImageView>(CGRectMake((cell.size.width - icon) / 2, 8, icon, icon));
    auto generator = process.make<SBApplicationIcon>()->initWithApplication(app);
    image->setImage(generator->generateIconImage(1));
    container->addSubview(image);
    auto name = process.make<UILabel>(CGRectMake(0, 8 + icon + 4, cell.size.width, 16));
    name->setText(app->displayName());
    name->setFont(UIFont::systemFontOfSize(process, 12));
    name->setTextColor(UIColor::whiteColor(process));
    name->setTextAlignment(NSTextAlignmentCenter);
    container->addSubview(name);
    if (app->badgeNumberOrString()) {
        const std::string text = platform::describeBadge(*app->badgeNumberOrString());
        if (!text.empty() && text != "0") {
            const double width = std::max(24.0, 12.0 + 9.0 * static_cast<double>(text.size()));
            auto badge = process.make<UILabel>(
                CGRectMake((cell.size.width + icon) / 2 - width / 2 - 2, 0, width, 24));
            badge->setText(text);
            badge->setFont(UIFont::systemFontOfSize(process, 15));
            badge->setTextColor(UIColor::whiteColor(process));
            badge->setTextAlignment(NSTextAlignmentCenter);
            badge->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(process, 1, 0.23, 0.19, 1));
            badge->layer().cornerRadius = 12;
            badge->setClipsToBounds(true);
            container->addSubview(badge);
        }
    }
    return container;
}

}  // namespace

Ref<UIWindow> makeHomeScreenWindow(platform::Process& springBoard) {
    const CGRect screen = UIScreen::mainScreen(springBoard)->bounds();
    auto window = springBoard.make<UIWindow>(screen);
    window->setWindowLevel(kHomeScreenWindowLevel);
    window->addSubview(springBoard.make<WallpaperView>(screen, AppColor{0.16, 0.36, 0.56},
                                                       AppColor{0.55, 0.33, 0.50}));
    const int columns = screen.size.width < 500 ? 4 : 6;
    const double cellWidth = screen.size.width / columns, cellHeight = 96, top = 28;
    auto controller = springBoard.sharedInstance<SBApplicationController>();
    const auto& apps = controller->allApplications();
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const CGRect cell = CGRectMake(static_cast<double>(i % columns) * cellWidth,
                                       top + static_cast<double>(i / columns) * cellHeight,
                                       cellWidth, cellHeight);
        window->addSubview(iconCell(springBoard, apps[i], cell));
    }
    return window;
}

Ref<UIWindow> makeLockScreenWindow(platform::Process& springBoard) {
    const CGRect screen = UIScreen::mainScreen(springBoard)->bounds();
    auto window = springBoard.make<SecureWindow>(screen);
    window->setWindowLevel(kLockScreenWindowLevel);
    window->addSubview(springBoard.make<WallpaperView>(screen, AppColor{0.05, 0.07, 0.12},
                                                       AppColor{0.18, 0.20, 0.30}));
    auto time = springBoard.make<UILabel>(CGRectMake(0, screen.size.height * 0.12, screen.size.width, 90));
    time->setText("9:41");
    time->setFont(UIFont::systemFontOfSize(springBoard, 80));
    time->setTextColor(UIColor::whiteColor(springBoard));
    time->setTextAlignment(NSTextAlignmentCenter);
    window->addSubview(time);
    auto hint = springBoard.make<UILabel>(CGRectMake(0, screen.size.height - 60, screen.size.width, 24));
    hint->setText("Press home to unlock");
    hint->setFont(UIFont::systemFontOfSize(springBoard, 16));
    hint->setTextColor(UIColor::colorWithRedGreenBlueAlpha(springBoard, 1, 1, 1, 0.8));
    hint->setTextAlignment(NSTextAlignmentCenter);
    window->addSubview(hint);
    return window;
}

Ref<UIWindow> makeAlertWindow(platform::Process& springBoard, const Ref<SBAlertItem>& alert) {
    const CGRect screen = UIScreen::mainScreen(springBoard)->bounds();
    auto window = springBoard.make<SecureWindow>(screen);
    window->setWindowLevel(kAlertWindowLevel);
    window->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(springBoard, 0, 0, 0, 0.4));
    std::string header, message, button;
    if (auto* notification = dynamic_cast<SBUserNotificationAlert*>(alert.get())) {
        header = notification->alertHeader();
        message = notification->alertMessage();
        button = notification->defaultButtonTitle();
    }
    window->addSubview(springBoard.make<AlertView>(screen, header, message, button));
    return window;
}

}  // namespace springboard
