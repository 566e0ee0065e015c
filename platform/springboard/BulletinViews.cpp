#include "springboard/BulletinViews.h"

#include "runtime/Process.h"
#include "springboard/BBServer.h"
#include "springboard/IconArt.h"
#include "springboard/SBApplication.h"
#include "springboard/SBLockScreenManager.h"
#include "springboard/ScreenComposition.h"
#include "springboard/SpringBoardViews.h"
#include "uikit/CairoOwners.h"
#include "uikit/Drawing.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <cctype>

namespace springboard {

namespace {

constexpr double kMargin = 8;
constexpr double kIconPoints = 20;

std::string applicationName(platform::Process& springBoard, const BBBulletin& bulletin) {
    auto controller = springBoard.sharedInstance<SBApplicationController>();
    const Ref<SBApplication> application =
        controller ? controller->applicationWithBundleIdentifier(bulletin.sectionID()) : nullptr;
    return application ? application->displayName() : bulletin.sectionID().value_or("");
}

void drawBulletin(cairo_t* cr, platform::Process& springBoard, const BBBulletin& bulletin, CGRect card) {
    const double x = card.origin.x, y = card.origin.y, width = card.size.width;
    drawing::roundedRectanglePath(cr, card, 13);
    cairo_set_source_rgba(cr, 0.96, 0.96, 0.97, 0.97);
    cairo_fill(cr);

    const std::string name = applicationName(springBoard, bulletin);
    const drawing::CairoSurface icon = drawAppIcon(bulletin.sectionID().value_or(""), name, kIconPoints * 2);
    cairo_save(cr);
    cairo_translate(cr, x + 10, y + 8);
    cairo_scale(cr, 0.5, 0.5);
    cairo_set_source_surface(cr, icon.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    std::string heading = name;
    std::transform(heading.begin(), heading.end(), heading.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto grey = UIColor::colorWithRedGreenBlueAlpha(springBoard, 0.45, 0.45, 0.48, 1);
    const auto black = UIColor::blackColor(springBoard);
    drawing::drawText(cr, heading, {{x + 38, y + 8}, {width - 48, kIconPoints}}, 12, grey.get(),
                      NSTextAlignmentLeft);
    drawing::drawText(cr, bulletin.title(), {{x + 12, y + 34}, {width - 24, 20}}, 15, black.get(),
                      NSTextAlignmentLeft);
    drawing::drawText(cr, bulletin.message(), {{x + 12, y + 54}, {width - 24, 18}}, 14, black.get(),
                      NSTextAlignmentLeft);
}

// The whole screen, with the banner's card at the top; only the card takes touches.
class BannerView : public UIView {
public:
    static constexpr const char* className = "SBBannerView";
    using Super = UIView;

    explicit BannerView(Ref<BBBulletin> bulletin) : bulletin_(std::move(bulletin)) {}

    bool pointInside(CGPoint point, const Ref<UIEvent>&) const override {
        return CGRectContainsPoint(card(), point);
    }

    void drawContent(cairo_t* cr) const override { drawBulletin(cr, process(), *bulletin_, card()); }

private:
    CGRect card() const {
        const CGRect b = bounds();
        return {{b.origin.x + kMargin, b.origin.y + kMargin}, {b.size.width - 2 * kMargin, kBulletinHeight}};
    }

    Ref<BBBulletin> bulletin_;
};

class LockScreenBulletinList : public UIView {
public:
    static constexpr const char* className = "SBLockScreenBulletinList";
    using Super = UIView;

    LockScreenBulletinList() { setUserInteractionEnabled(false); }

    void drawContent(cairo_t* cr) const override {
        auto lock = process().sharedInstance<SBLockScreenManager>();
        if (!lock) return;
        const CGRect b = bounds();
        cairo_save(cr);
        cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
        cairo_clip(cr);
        double y = b.origin.y;
        const auto& bulletins = lock->bulletins();
        for (auto it = bulletins.rbegin(); it != bulletins.rend(); ++it) {
            drawBulletin(cr, process(), **it,
                         {{b.origin.x + kMargin, y}, {b.size.width - 2 * kMargin, kBulletinHeight}});
            y += kBulletinHeight + kMargin;
        }
        cairo_restore(cr);
    }
};

}  // namespace

Ref<UIWindow> makeBannerWindow(platform::Process& springBoard, const Ref<BBBulletin>& bulletin) {
    return makePassthroughWindow(springBoard, kBannerWindowLevel, springBoard.make<BannerView>(bulletin),
                                 screenOrientation(springBoard.device()));
}

Ref<UIView> makeLockScreenBulletinList(platform::Process& springBoard) {
    return springBoard.make<LockScreenBulletinList>();
}

}  // namespace springboard
