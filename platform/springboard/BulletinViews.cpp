/*
 * Draws bulletins as rounded cards for the banner window and the lock screen's list. layOutCard
 * wraps the title and the message into at most four lines each and derives the card's height.
 * drawBulletin paints the card from that layout and returns the height, so the banner's hit test
 * and the list's stacking use the same numbers as the drawing. The banner view draws one card
 * inset by a margin. The list view reads the lock screen manager's bulletins on every drawing and
 * stacks the newest first.
 */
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
#include "uikit/TextLines.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace springboard {

namespace {

constexpr double kMargin = 8;
constexpr double kIconPoints = 20;
constexpr double kTextInset = 12;
constexpr double kTitleFontSize = 15, kTitleLineHeight = 20;
constexpr double kMessageFontSize = 14, kMessageLineHeight = 18;
// A title or message longer than this ends its last line with an ellipsis.
constexpr std::size_t kMostLines = 4;

// Looks the bulletin's section up in the application controller. If no controller or no
// application matches, the raw section identifier is used, or an empty string when there is none.
std::string applicationName(platform::Process& springBoard, const BBBulletin& bulletin) {
    auto controller = springBoard.sharedInstance<SBApplicationController>();
    const Ref<SBApplication> application =
        controller ? controller->applicationWithBundleIdentifier(bulletin.sectionID()) : nullptr;
    return application ? application->displayName() : bulletin.sectionID().value_or("");
}

// A card's title and message broken into lines as a text view breaks them, and the height
// that makes room for them all.
struct CardText {
    std::vector<std::string> title, message;
    double height;
};

// Wraps to the card's width less an inset on each side, so a 300-point card leaves 276 points for
// text.
std::vector<std::string> cardLines(const std::string& text, double cardWidth, double fontSize) {
    std::vector<std::string> lines = drawing::wrapText(text, cardWidth - 2 * kTextInset, fontSize, false);
    // Empty text still takes one blank line, so a card never has fewer than one line of each, and
    // the `size() - 1` in layOutCard cannot wrap around.
    if (lines.empty()) lines.emplace_back();
    // For example, six wrapped lines keep the first four, and the fourth gains an ellipsis.
    if (lines.size() > kMostLines) {
        lines.resize(kMostLines);
        lines.back() += "\u2026";
    }
    return lines;
}

CardText layOutCard(const BBBulletin& bulletin, double cardWidth) {
    CardText text{cardLines(bulletin.title(), cardWidth, kTitleFontSize),
                  cardLines(bulletin.message(), cardWidth, kMessageFontSize), 0};
    // kBulletinHeight already holds one line of each, so only the extra lines add height: a
    // two-line title and a three-line message give 80 + 20 + 2 × 18 = 136.
    text.height = kBulletinHeight + static_cast<double>(text.title.size() - 1) * kTitleLineHeight +
                  static_cast<double>(text.message.size() - 1) * kMessageLineHeight;
    return text;
}

// Lines top down from `top`, each `lineHeight` high; where the next line would start.
double drawCardLines(cairo_t* cr, const std::vector<std::string>& lines, double x, double top, double width,
                     double lineHeight, double fontSize, const UIColor& color) {
    for (const std::string& line : lines) {
        drawing::drawText(cr, line, {{x, top}, {width, lineHeight}}, fontSize, &color, NSTextAlignmentLeft);
        top += lineHeight;
    }
    return top;
}

// The card at `origin`, `width` wide; its height.
double drawBulletin(cairo_t* cr, platform::Process& springBoard, const BBBulletin& bulletin, CGPoint origin,
                    double width) {
    const double x = origin.x, y = origin.y;
    const CardText text = layOutCard(bulletin, width);
    // The card's background is filled with the height the layout derived, so a longer text grows
    // the card downward.
    drawing::roundedRectanglePath(cr, {origin, {width, text.height}}, 13);
    cairo_set_source_rgba(cr, 0.96, 0.96, 0.97, 0.97);
    cairo_fill(cr);

    const std::string name = applicationName(springBoard, bulletin);
    // The icon is drawn at twice its point size (40 pixels) and scaled by 0.5 below, so it lands
    // as a 20-point square at the card's top left.
    const drawing::CairoSurface icon = drawAppIcon(bulletin.sectionID().value_or(""), name, kIconPoints * 2);
    cairo_save(cr);
    cairo_translate(cr, x + 10, y + 8);
    cairo_scale(cr, 0.5, 0.5);
    cairo_set_source_surface(cr, icon.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    // The heading is the application's name upper-cased byte by byte with std::toupper.
    std::string heading = name;
    std::transform(heading.begin(), heading.end(), heading.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto grey = UIColor::colorWithRedGreenBlueAlpha(springBoard, 0.45, 0.45, 0.48, 1);
    const auto black = UIColor::blackColor(springBoard);
    drawing::drawText(cr, heading, {{x + 38, y + 8}, {width - 48, kIconPoints}}, 12, grey.get(),
                      NSTextAlignmentLeft);
    const double textWidth = width - 2 * kTextInset;
    // The title starts 34 points below the card's top, under the heading. The message starts where
    // the title's last line ends, so a longer title pushes the message down.
    const double messageTop = drawCardLines(cr, text.title, x + kTextInset, y + 34, textWidth,
                                            kTitleLineHeight, kTitleFontSize, *black);
    drawCardLines(cr, text.message, x + kTextInset, messageTop, textWidth, kMessageLineHeight,
                  kMessageFontSize, *black);
    return text.height;
}

// The whole screen, with the banner's card at the top; only the card takes touches.
class BannerView : public UIView {
public:
    static constexpr const char* className = "SBBannerView";
    using Super = UIView;

    explicit BannerView(Ref<BBBulletin> bulletin) : bulletin_(std::move(bulletin)) {}

    // Only the card's rectangle counts as inside: a margin in from the top and sides, with the
    // height recomputed from the same layout the drawing uses. Touches anywhere else on the
    // full-screen view fall through to the windows below.
    bool pointInside(CGPoint point, const Ref<UIEvent>&) const override {
        const CGRect b = bounds();
        const double width = b.size.width - 2 * kMargin;
        return CGRectContainsPoint(
            {{b.origin.x + kMargin, b.origin.y + kMargin}, {width, layOutCard(*bulletin_, width).height}},
            point);
    }

    void drawContent(cairo_t* cr) const override {
        const CGRect b = bounds();
        drawBulletin(cr, process(), *bulletin_, {b.origin.x + kMargin, b.origin.y + kMargin},
                     b.size.width - 2 * kMargin);
    }

private:
    Ref<BBBulletin> bulletin_;
};

class LockScreenBulletinList : public UIView {
public:
    static constexpr const char* className = "SBLockScreenBulletinList";
    using Super = UIView;

    // The list never takes touches; they go to the lock screen's other views.
    LockScreenBulletinList() { setUserInteractionEnabled(false); }

    void drawContent(cairo_t* cr) const override {
        auto lock = process().sharedInstance<SBLockScreenManager>();
        // Without a lock screen manager the list stays empty.
        if (!lock) return;
        const CGRect b = bounds();
        cairo_save(cr);
        cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
        // Clipping to the bounds keeps cards that stack past the bottom from drawing outside the
        // list.
        cairo_clip(cr);
        double y = b.origin.y;
        const auto& bulletins = lock->bulletins();
        // The manager keeps bulletins in order of arrival, so walking them in reverse puts the
        // newest at the top. Each card is followed by a kMargin gap, and the first card starts
        // flush with the top of the list.
        for (auto it = bulletins.rbegin(); it != bulletins.rend(); ++it)
            y += drawBulletin(cr, process(), **it, {b.origin.x + kMargin, y}, b.size.width - 2 * kMargin) +
                 kMargin;
        cairo_restore(cr);
    }
};

}  // namespace

Ref<UIWindow> makeBannerWindow(platform::Process& springBoard, const Ref<BBBulletin>& bulletin) {
    // The window sits at the banner level and is laid out for the screen's current orientation.
    return makePassthroughWindow(springBoard, kBannerWindowLevel, springBoard.make<BannerView>(bulletin),
                                 screenOrientation(springBoard.device()));
}

Ref<UIView> makeLockScreenBulletinList(platform::Process& springBoard) {
    return springBoard.make<LockScreenBulletinList>();
}

}  // namespace springboard
