// The app switcher: its appearance and dismissal as the deck's view controller hears them,
// the cards it shows, and removing a card, which ends the application.
#include "platform/springboard/SpringBoardFixture.h"
#include "support/TestReplacements.h"

#include "device/Phone.h"
#include "device/Touchscreen.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "springboard/FBScene.h"
#include "springboard/SBAppSwitcherModel.h"
#include "springboard/SBDeckSwitcherViewController.h"
#include "springboard/SBHomeHardwareButton.h"
#include "springboard/SBUIController.h"
#include "springboard/ScreenComposition.h"
#include "springboard/SpringBoardViews.h"
#include "uikit/UIWindow.h"

#include <algorithm>

namespace springboard_testing {
namespace {

using Items = std::vector<std::string>;

class AppSwitcher : public SpringBoardFixture {
protected:
    // Safari, then Notes in front; each of the deck's messages noted with whether the
    // switcher shows at that moment.
    void bootWithTwoApplicationsAndHooks() {
        // Safari launches first and Notes second, so Notes is in front when the switcher opens.
        boot();
        board()->launchApplicationWithIdentifierSuspended(kSafari, false);
        board()->launchApplicationWithIdentifierSuspended(kNotes, false);
        platform::ObjCClass* deck = springBoard().runtime().lookUpClass("SBDeckSwitcherViewController");
        // Index i here is also the index into appearance_, so each replacement calls its own saved
        // original.
        const std::pair<const SBDeckSwitcherViewController::Appearance*, const char*> appearances[] = {
            {&SBDeckSwitcherViewController::kViewWillAppear, "willAppear"},
            {&SBDeckSwitcherViewController::kViewDidAppear, "didAppear"},
            {&SBDeckSwitcherViewController::kViewDidDisappear, "didDisappear"}};
        for (std::size_t i = 0; i < std::size(appearances); ++i) {
            const char* name = appearances[i].second;
            testing_support::replaceForTest(deck, *appearances[i].first,
                                            [this, name, i](SBDeckSwitcherViewController& self, bool animated) {
                                                // Each note records whether the switcher counts as
                                                // showing at that moment: hidden on willAppear,
                                                // showing on didAppear.
                                                note(std::string(name) + (animated ? ":YES" : ":NO") + showing());
                                                appearance_[i](self, animated);
                                            },
                                            &appearance_[i]);
        }
        testing_support::replaceForTest(
            deck, SBDeckSwitcherViewController::kAnimateDismissalToDisplayItemForTransitionRequestWithCompletion,
            [this](SBDeckSwitcherViewController& self, Ref<SBDisplayItem> item, Ref<NSObject> request,
                   std::function<void()> completion) {
                // The target is noted before the original runs and the front application after it
                // returns, so the trace shows the order of the dismissal.
                note("dismissTo:" + (item ? item->displayIdentifier() : "none") + showing());
                dismissal_(self, item, request, completion);
                note("front=" + front());
            },
            &dismissal_);
        testing_support::replaceForTest(deck, SBDeckSwitcherViewController::kRemoveDisplayItemForReasonCompletion,
                                        [this](SBDeckSwitcherViewController& self, Ref<SBDisplayItem> item,
                                               std::int64_t reason, std::function<void()> completion) {
                                            // The note records the identifier and the reason
                                            // number passed to the deck.
                                            note("remove:" + item->displayIdentifier() + ":" + std::to_string(reason));
                                            removal_(self, item, reason, completion);
                                        },
                                        &removal_);
        // Clears the device traces left by boot and the launches, so later checks of deviceTraces
        // see only the test's own steps.
        clearDeviceTraces();
    }

    std::string showing() const {
        return springBoard().sharedInstance<SBUIController>()->isAppSwitcherShowing() ? ":showing" : ":hidden";
    }

    // Counts the switcher as on screen when any screen window sits at the switcher's window level.
    bool switcherOnScreen() const {
        const auto windows = springboard::screenWindows(device());
        return std::any_of(windows.begin(), windows.end(), [](const Ref<UIWindow>& window) {
            return window->windowLevel() == springboard::kSwitcherWindowLevel;
        });
    }

    platform::Slot<SBDeckSwitcherViewController, void(bool)> appearance_[3];
    platform::Slot<SBDeckSwitcherViewController, void(Ref<SBDisplayItem>, Ref<NSObject>, std::function<void()>)>
        dismissal_;
    platform::Slot<SBDeckSwitcherViewController, void(Ref<SBDisplayItem>, std::int64_t, std::function<void()>)>
        removal_;
};

// Showing the switcher is expected to flip it to showing between willAppear and didAppear. Items
// list the front application first, and dismissing to Safari moves Safari to the front. Dismissing
// with no target goes to none.
TEST_F(AppSwitcher, ShowsBetweenWillAppearAndDidAppearAndGoesBeforeDidDisappear) {
    bootWithTwoApplicationsAndHooks();
    EXPECT_TRUE(springboard::showSwitcher(device()));
    EXPECT_EQ(trace, "willAppear:YES:hidden|didAppear:YES:showing");
    EXPECT_TRUE(switcherOnScreen());
    EXPECT_TRUE(springboard::isSwitcherShowing(device()));
    EXPECT_EQ(springboard::switcherItems(device()), (Items{kNotes, kSafari}));

    trace.clear();
    EXPECT_TRUE(springboard::dismissSwitcher(device(), std::string(kSafari)));
    EXPECT_EQ(trace, "dismissTo:com.apple.mobilesafari:showing|front=com.apple.mobilesafari|"
                     "didDisappear:YES:hidden");
    EXPECT_FALSE(switcherOnScreen());
    EXPECT_EQ(deviceTraces(), "switcher dismissed");
    EXPECT_EQ(springboard::switcherItems(device()), (Items{kSafari, kNotes}));

    trace.clear();
    springboard::showSwitcher(device());
    springboard::dismissSwitcher(device(), std::nullopt);
    EXPECT_EQ(trace, "willAppear:YES:hidden|didAppear:YES:showing|dismissTo:none:showing|front=none|"
                     "didDisappear:YES:hidden");
}

// Each refused step returns false and leaves the trace empty, and a lock stops the switcher from
// showing.
TEST_F(AppSwitcher, RefusesWhatCannotBeDoneAndChangesNothing) {
    bootWithTwoApplicationsAndHooks();
    EXPECT_FALSE(springboard::dismissSwitcher(device(), std::nullopt)) << "not showing";
    EXPECT_FALSE(springboard::removeFromSwitcher(device(), kSafari)) << "not showing";
    springboard::showSwitcher(device());
    trace.clear();
    EXPECT_FALSE(springboard::showSwitcher(device())) << "already showing";
    EXPECT_FALSE(springboard::dismissSwitcher(device(), std::string(kMaps))) << "Maps has no card";
    EXPECT_FALSE(springboard::removeFromSwitcher(device(), "com.example.missing"));
    EXPECT_EQ(trace, "");
    EXPECT_TRUE(springboard::isSwitcherShowing(device()));

    springboard::dismissSwitcher(device(), std::nullopt);
    run("lock");
    EXPECT_FALSE(springboard::showSwitcher(device())) << "locked";
    EXPECT_FALSE(springboard::isSwitcherShowing(device()));
}

TEST_F(AppSwitcher, RemovingACardEndsTheApplicationAndTakesItOutOfTheModel) {
    bootWithTwoApplicationsAndHooks();
    // The host view is taken before the removal, so the test can check that it no longer hosts
    // Safari afterwards.
    const Ref<FBSceneHostWrapperView> hostView =
        application(kSafari)->mainScene()->contextHostManager()->hostViewForRequesterEnableAndOrderFront("test", true);
    springboard::showSwitcher(device());
    trace.clear();
    clearDeviceTraces();

    EXPECT_TRUE(springboard::removeFromSwitcher(device(), kSafari));
    // The trace is expected to show removal reason 1.
    EXPECT_EQ(trace, "remove:com.apple.mobilesafari:1");
    EXPECT_EQ(deviceTraces(), "switcher removed com.apple.mobilesafari");
    EXPECT_FALSE(application(kSafari)->isRunning());
    EXPECT_EQ(application(kSafari)->mainScene(), nullptr);
    EXPECT_EQ(hostView->hostedBundleIdentifier(), std::nullopt);
    EXPECT_EQ(springboard::switcherItems(device()), (Items{kNotes}));
    EXPECT_TRUE(springboard::isSwitcherShowing(device()));
    EXPECT_EQ(front(), kNotes);

    // Removing the last card, the front application's, leaves none in front and ends Notes'
    // process.
    springboard::removeFromSwitcher(device(), kNotes);
    EXPECT_EQ(front(), "none") << "the front application's end leaves the home screen in front";
    EXPECT_EQ(springboard::switcherItems(device()), Items{});
    EXPECT_EQ(applicationProcess(kNotes), nullptr);

    // Safari is launched again after its card was removed, and it is expected to run with a new
    // main scene.
    board()->launchApplicationWithIdentifierSuspended(kSafari, false);
    EXPECT_TRUE(application(kSafari)->isRunning()) << "an ended application starts afresh";
    EXPECT_NE(application(kSafari)->mainScene(), nullptr);
}

TEST_F(AppSwitcher, TheHomeButtonDismissesTheSwitcherToTheHomeScreen) {
    bootWithTwoApplicationsAndHooks();
    springboard::showSwitcher(device());
    trace.clear();
    springboard::pressHomeButton(device());
    EXPECT_EQ(trace, "dismissTo:none:showing|front=none|didDisappear:YES:hidden");
    EXPECT_EQ(front(), "none");
}

TEST_F(AppSwitcher, ACardTappedOrSwipedUpByTheFinger) {
    bootWithTwoApplicationsAndHooks();
    // The alert is dismissed first so that the touches reach the cards.
    run("alert dismiss");
    platform::Touchscreen screen(device());
    springboard::showSwitcher(device());
    trace.clear();
    // The topmost card is the last one: Safari's.
    const auto safariCard = screen.centerOfFirstVisibleView("SBDeckSwitcherCardView");
    ASSERT_TRUE(safariCard.has_value());
    // Swiping the card up by 150 points removes it, with the same reason as removeFromSwitcher.
    screen.swipe(*safariCard, {0, -150});
    EXPECT_EQ(trace, "remove:com.apple.mobilesafari:1");
    EXPECT_FALSE(application(kSafari)->isRunning());

    trace.clear();
    const auto notesCard = screen.centerOfFirstVisibleView("SBDeckSwitcherCardView");
    ASSERT_TRUE(notesCard.has_value());
    // Once Safari's card is gone, the first visible card is Notes', and tapping it dismisses the
    // switcher to Notes.
    screen.tap(*notesCard);
    EXPECT_EQ(trace, "dismissTo:com.apple.mobilenotes:showing|front=com.apple.mobilenotes|didDisappear:YES:hidden");
}

}  // namespace
}  // namespace springboard_testing
