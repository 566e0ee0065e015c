/*
 * Builds the app switcher's window and rebuilds its cards. makeSwitcherWindow wraps a DeckView at
 * the switcher level, in the screen's current orientation, and then fills it through reload.
 * reloadSwitcherCards finds that DeckView again through the window's root view controller. Each
 * card reaches the shared SBDeckSwitcherViewController only when it is tapped or swiped. At
 * drawing time a card renders either SpringBoard's home screen window or the application process's
 * display, scaled to fit.
 */
#include "springboard/SwitcherViews.h"

#include "runtime/Device.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "springboard/IconArt.h"
#include "springboard/SBAppSwitcherModel.h"
#include "springboard/SBApplication.h"
#include "springboard/SBDeckSwitcherViewController.h"
#include "springboard/ScreenComposition.h"
#include "springboard/SpringBoard.h"
#include "springboard/SpringBoardViews.h"
#include "uikit/Drawing.h"
#include "uikit/Renderer.h"
#include "uikit/ScreenGeometry.h"
#include "uikit/UIColor.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace springboard {

namespace {

constexpr double kNameHeight = 24;
constexpr double kCardScale = 0.6;
constexpr double kEdge = 16;
constexpr double kCardGap = 16;
constexpr AppColor kBackdrop{0.08, 0.08, 0.1};

// Draws content of `size` scaled to fit `frame` and centred in it.
void drawFitted(cairo_t* cr, CGRect frame, CGSize size, const std::function<void()>& draw) {
    // A zero or negative size draws nothing and keeps the scale below from dividing by zero.
    if (size.width <= 0 || size.height <= 0) return;
    // The smaller ratio fits the whole content. For example, a 180×300 frame holding 320×568
    // content gives scale min(0.5625, 0.528) = 0.528, so the content is drawn about 169×300 and
    // offset about 5.5 in x.
    const double scale = std::min(frame.size.width / size.width, frame.size.height / size.height);
    cairo_save(cr);
    cairo_translate(cr, frame.origin.x + (frame.size.width - size.width * scale) / 2,
                    frame.origin.y + (frame.size.height - size.height * scale) / 2);
    cairo_scale(cr, scale, scale);
    draw();
    cairo_restore(cr);
}

// One card: the name over the live display of the home screen (no bundle identifier) or of
// an application.
class SwitcherCardView : public UIView {
public:
    static constexpr const char* className = "SBDeckSwitcherCardView";
    using Super = UIView;

    static constexpr platform::Message<SwitcherCardView, void()> kCardTapped{"_cardTapped"};
    static constexpr platform::Message<SwitcherCardView, void()> kCardSwipedUp{"_cardSwipedUp"};
    static void registerMethods(platform::ObjCClass& cls) {
        // The home card passes nullopt, so a tap on it dismisses to the home screen.
        kCardTapped.define(cls, [](SwitcherCardView& self) { self.deck()->dismissTo(self.bundleIdentifier_); });
        kCardSwipedUp.define(cls, [](SwitcherCardView& self) {
            // The home card has no identifier, so a swipe on it is ignored.
            if (self.bundleIdentifier_) self.deck()->remove(*self.bundleIdentifier_);
        });
    }

    SwitcherCardView(std::optional<std::string> bundleIdentifier, std::string name)
        : bundleIdentifier_(std::move(bundleIdentifier)), name_(std::move(name)) {}

    void addGestures() {
        platform::Process& process = this->process();
        addGestureRecognizer(process.make<UITapGestureRecognizer>(ref<NSObject>(), std::string(kCardTapped.selector)));
        // Only application cards get the swipe recognizer; the home card can be tapped but not
        // removed.
        if (!bundleIdentifier_) return;
        auto swipe = process.make<UISwipeGestureRecognizer>(ref<NSObject>(), std::string(kCardSwipedUp.selector));
        swipe->setDirection(UISwipeGestureRecognizerDirectionUp);
        addGestureRecognizer(swipe);
    }

    // The name strip is as opaque as the backdrop, so that a card laid over this one hides
    // the rest of this one's name.
    void drawContent(cairo_t* cr) const override {
        const CGRect b = bounds();
        cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, kNameHeight);
        cairo_set_source_rgb(cr, kBackdrop.red, kBackdrop.green, kBackdrop.blue);
        cairo_fill(cr);
        const auto white = UIColor::whiteColor(process());
        drawing::drawText(cr, name_, {{b.origin.x + 4, b.origin.y}, {b.size.width - 4, kNameHeight}}, 13,
                          white.get(), NSTextAlignmentLeft);
        const CGRect display{{b.origin.x, b.origin.y + kNameHeight}, {b.size.width, b.size.height - kNameHeight}};
        cairo_save(cr);
        drawing::roundedRectanglePath(cr, display, 8);
        // Clipping to the rounded rectangle rounds the display's corners. The black paint fills
        // whatever drawFitted leaves uncovered.
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        drawDisplay(cr, display);
        cairo_restore(cr);
    }

private:
    Ref<SBDeckSwitcherViewController> deck() const {
        return process().sharedInstance<SBDeckSwitcherViewController>();
    }

    void drawDisplay(cairo_t* cr, CGRect display) const {
        platform::Process& springBoard = process();
        const CGSize panel = UIScreen::mainScreen(springBoard)->bounds().size;
        if (!bundleIdentifier_) {
            auto board = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(springBoard));
            // Without a SpringBoard or its home screen window, the card stays black.
            if (!board || !board->homeScreenWindow()) return;
            const UIInterfaceOrientation orientation = board->ownInterfaceOrientation();
            drawFitted(cr, display, platform::interfaceSize(orientation, panel), [&] {
                platform::drawWindows(cr, {board->homeScreenWindow()}, panel, orientation);
            });
            return;
        }
        platform::Process* application = springBoard.device().applicationProcess(*bundleIdentifier_);
        // With no process or no application instance, the card shows a flat colour from
        // colorForApplication.
        if (!application || !UIApplication::sharedApplication(*application)) {
            const AppColor color = colorForApplication(*bundleIdentifier_);
            cairo_set_source_rgb(cr, color.red, color.green, color.blue);
            cairo_paint(cr);
            return;
        }
        // The application's status bar orientation decides the aspect of the content that is
        // fitted into the card.
        const UIInterfaceOrientation orientation =
            UIApplication::sharedApplication(*application)->statusBarOrientation();
        drawFitted(cr, display, platform::interfaceSize(orientation, panel),
                   [&] { drawApplicationDisplay(cr, *application); });
    }

    std::optional<std::string> bundleIdentifier_;
    std::string name_;
};

// The backdrop and the deck, laid out for the view's bounds: cards of 60 % of the screen side
// by side, overlapping as needed for all of them to stay on screen.
class DeckView : public UIView {
public:
    static constexpr const char* className = "SBDeckSwitcherView";
    using Super = UIView;

    // Every card is rebuilt: the old ones are removed, then the home card is added first, followed
    // by one card per model item in the model's order.
    void reload() {
        for (const Ref<SwitcherCardView>& card : cards_) card->removeFromSuperview();
        cards_.clear();
        platform::Process& springBoard = process();
        addCard(std::nullopt, "Home");
        auto controller = springBoard.sharedInstance<SBApplicationController>();
        if (auto model = springBoard.sharedInstance<SBAppSwitcherModel>()) {
            for (const Ref<SBDisplayItem>& item : model->mainSwitcherDisplayItems()) {
                const std::string& identifier = item->displayIdentifier();
                const Ref<SBApplication> application =
                    controller ? controller->applicationWithBundleIdentifier(identifier) : nullptr;
                addCard(identifier, application ? application->displayName() : identifier);
            }
        }
        layoutSubviews();
    }

    void layoutSubviews() override {
        if (cards_.empty()) return;
        const CGSize size = bounds().size;
        // Each card takes 60 % of the width, and 60 % of the height plus the name strip.
        const double width = size.width * kCardScale, height = size.height * kCardScale + kNameHeight;
        const double count = static_cast<double>(cards_.size());
        // The step is the smaller of full spacing (width + gap) and the spacing that fits every
        // card between the edges. For example, at width 320 the cards are 192 wide, and 3 cards
        // give min(208, (320 − 32 − 192) / 2 = 48) = 48. A single card gets step 0.
        const double step = count > 1 ? std::min(width + kCardGap, (size.width - 2 * kEdge - width) / (count - 1))
                                      : 0;
        const double deckWidth = (count - 1) * step + width;
        // The deck is centred, but never starts left of the edge: 3 cards give a deck 288 wide
        // starting at 16, and 1 card starts at (320 − 192) / 2 = 64.
        const double left = std::max(kEdge, (size.width - deckWidth) / 2);
        for (std::size_t i = 0; i < cards_.size(); ++i)
            cards_[i]->setFrame(CGRectMake(left + static_cast<double>(i) * step, (size.height - height) / 2, width, height));
    }

private:
    void addCard(std::optional<std::string> bundleIdentifier, std::string name) {
        auto card = process().make<SwitcherCardView>(std::move(bundleIdentifier), std::move(name));
        card->addGestures();
        addSubview(card);
        cards_.push_back(card);
    }

    std::vector<Ref<SwitcherCardView>> cards_;
};

DeckView* deckOf(const Ref<UIWindow>& window) {
    // The result is nullptr for a null window, a missing root controller, or a root view that is
    // not a DeckView.
    const Ref<UIViewController> root = window ? window->rootViewController() : nullptr;
    return root ? dynamic_cast<DeckView*>(root->view().get()) : nullptr;
}

}  // namespace

Ref<UIWindow> makeSwitcherWindow(platform::Process& springBoard) {
    auto deck = springBoard.make<DeckView>();
    deck->setBackgroundColor(
        UIColor::colorWithRedGreenBlueAlpha(springBoard, kBackdrop.red, kBackdrop.green, kBackdrop.blue, 1));
    Ref<UIWindow> window = makeSpringBoardWindow(springBoard, kSwitcherWindowLevel, deck, WindowSecurity::normal,
                                                 screenOrientation(springBoard.device()));
    // The cards are filled only after the deck has become the window's root view.
    deck->reload();
    return window;
}

void reloadSwitcherCards(const Ref<UIWindow>& switcherWindow) {
    // For any window that is not a switcher, this does nothing.
    if (DeckView* deck = deckOf(switcherWindow)) deck->reload();
}

}  // namespace springboard
