// What SpringBoard's events do to the grabber: the pinned application's badge mirrored on it,
// a shake when that application posts a notification, and its strip lifted above the keyboard.
#include "support/SideWindowFixture.h"

#include "Overlay.h"
#include "TWGrabber.h"
#include "TWWindow.h"

#include "springboard/BBServer.h"
#include "springboard/SBApplication.h"
#include "uikit/CALayer.h"
#include "uikit/UIScrollView.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::kMaps;
using testing_support::kSafari;

// Of the simulator's default applications, Mail starts with the badge 12 and Messages with 3.
const char* kMail = "com.apple.mobilemail";
const char* kMessages = "com.apple.MobileSMS";

// Fixture helpers that read the grabber's badge, its shake animation and the vertical strip's
// offset straight from the live window, so each test compares only the fields it cares about.
class GrabberHooks : public testing_support::SideWindowFixture {
protected:
    // Keeps only "hidden" and "text" from the window's badge state, so a comparison with
    // visibleBadge or a hidden-badge literal ignores any other fields the state may carry.
    json badge() const {
        const json shown = windowState()["grabber"]["badge"];
        return {{"hidden", shown["hidden"]}, {"text", shown["text"]}};
    }
    static json visibleBadge(const std::string& text) { return {{"hidden", false}, {"text", text}}; }
    // Returns null when the grabber's layer has no animation under the key "shake", which is how
    // the tests tell that a shake has not started or has ended.
    Ref<CAAnimation> shake() const { return window().grabber()->layer().animationForKey("shake"); }
    // The strip's position is the vertical scroll view's content offset y; the keyboard lift moves
    // exactly this value.
    double stripOffset() const { return window().verticalScrollView()->contentOffset().y; }
    void setStripOffset(double y) const { window().verticalScrollView()->setContentOffset({0, y}); }
};

using BadgeMirror = GrabberHooks;

TEST_F(BadgeMirror, ThePinnedApplicationsBadgeShowsOnTheGrabber) {
    bootUnlocked();
    pin(kMail);
    // The pin alone copies the application's existing badge onto the grabber, before any badge
    // event arrives.
    ASSERT_EQ(badge(), visibleBadge("12"));
    struct Case {
        const char* value;
        json badge;
    };
    // Texts are mirrored as given, so "New" and "00" stay visible, while "0" and "none" both hide
    // the badge and clear its text.
    for (const Case& c : {Case{"5", visibleBadge("5")}, Case{"New", visibleBadge("New")},
                          Case{"00", visibleBadge("00")}, Case{"0", {{"hidden", true}, {"text", ""}}},
                          Case{"none", {{"hidden", true}, {"text", ""}}}}) {
        // Writing "7" first means every case must be overwritten by the badge event itself; a
        // value left over from the previous case cannot make it pass.
        window().grabber()->updateBadgeText("7");
        run("badge " + std::string(kMail) + " " + c.value);
        // Streaming the case's value names the failing case in the test output.
        EXPECT_EQ(badge(), c.badge) << c.value;
    }
}

TEST_F(BadgeMirror, BadgesOfOtherApplicationsAndOfSpringBoardItselfAreIgnored) {
    bootUnlocked();
    pin(kMail);
    // Messages and Safari both change their badges while Mail is pinned, and the grabber must keep
    // Mail's 12.
    run({"badge " + std::string(kMessages) + " 9", "badge " + std::string(kSafari) + " 1"});
    EXPECT_EQ(badge(), visibleBadge("12"));

    // Even hosted, SpringBoard's own application object is never mirrored.
    window().setCurrentHostedBundleIdentifier("com.apple.springboard");
    // A badge of 5 set on SpringBoard's own application object, after it was made the hosted
    // bundle, must leave Mail's 12 in place.
    springBoard().make<SBApplication>("com.apple.springboard", "SpringBoard", std::nullopt)->setBadge(5LL);
    EXPECT_EQ(badge(), visibleBadge("12"));
}

TEST_F(BadgeMirror, WhileTheSwitcherShowsBadgesAreIgnoredUntilItHasGone) {
    bootUnlocked();
    pin(kMail);
    // With the switcher showing, Mail's badge changes to 5 but the grabber keeps 12.
    run({"launch " + std::string(kSafari), "switcher show", "badge " + std::string(kMail) + " 5"});
    EXPECT_EQ(badge(), visibleBadge("12"));
    // Opening Safari from the switcher dismisses it; only then does the next badge, 6, reach the
    // grabber.
    run({"switcher open " + std::string(kSafari), "badge " + std::string(kMail) + " 6"});
    EXPECT_EQ(badge(), visibleBadge("6"));
}

using BulletinShake = GrabberHooks;

TEST_F(BulletinShake, ABulletinOfThePinnedApplicationShakesTheGrabberFromTheMainQueue) {
    bootUnlocked();
    pin(kMaps);
    ASSERT_TRUE(springboard::publishBulletin(device(), kMaps, "Maps", "Turn left"));
    // Publishing alone adds no animation; the shake is scheduled onto the main queue.
    EXPECT_EQ(shake(), nullptr) << "the shake waits for the main queue";
    // Draining the device's queues lets the scheduled shake run.
    device().runUntilIdle();
    auto* animation = dynamic_cast<CAKeyframeAnimation*>(shake().get());
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->keyPath, "transform.translation.y");
    // The amplitudes fall from 20 points to 0, so the grabber ends back where it started.
    EXPECT_EQ(animation->values, (std::vector<double>{-20, 20, -20, 20, -10, 10, -5, 5, 0}));
    EXPECT_EQ(animation->timingFunction, "linear");
    EXPECT_EQ(animation->duration, 0.6);
    EXPECT_EQ(inspect()["springboard"]["banners"].size(), 1u) << "SpringBoard shows the banner as ever";

    // 0.61 seconds is just past the 0.6-second duration.
    run("wait 0.61");
    ASSERT_EQ(shake(), nullptr) << "the shake has ended";
    run(R"(notify com.apple.mobilesafari "Safari" "Done")");
    // Checking every key, rather than only "shake", shows Safari's bulletin added no animation of
    // any kind.
    EXPECT_EQ(window().grabber()->layer().animationKeys(), std::vector<std::string>{})
        << "another application's bulletin does not shake";
}

TEST_F(BulletinShake, ASecondBulletinRestartsTheShakeUnderTheSameKey) {
    bootUnlocked();
    pin(kMaps);
    // Waiting 0.4 seconds leaves the first shake mid-flight when the second bulletin arrives.
    run({R"(notify com.apple.Maps "Maps" "One")", "wait 0.4"});
    const Ref<CAAnimation> first = shake();
    ASSERT_NE(first, nullptr);
    run(R"(notify com.apple.Maps "Maps" "Two")");
    const Ref<CAAnimation> second = shake();
    // The second bulletin installs a new animation object under the same key.
    EXPECT_NE(second, first);
    // 0.4 + 0.3 = 0.7 seconds after the first bulletin, past the first shake's 0.6-second end, but
    // only 0.3 seconds into the second.
    run("wait 0.3");
    EXPECT_EQ(shake(), second) << "the first one's end does not take the second away";
    EXPECT_EQ(window().grabber()->layer().animationKeys(), std::vector<std::string>{"shake"});
    // 0.3 + 0.31 = 0.61 seconds after the second bulletin, so it too has run its 0.6 seconds.
    run("wait 0.31");
    EXPECT_EQ(shake(), nullptr);
}

using KeyboardLift = GrabberHooks;

// SpringBoard's keyboard is 216 points high on a phone in portrait.
TEST_F(KeyboardLift, AStripBelowTheKeyboardsHeightIsLiftedAboveItAndPutBack) {
    struct Case {
        double offset;
        bool lifted;
    };
    // The cases bracket 216: 100 and 215 are lifted, and 216 itself is not, so the lift applies
    // only to offsets strictly below the keyboard's height.
    for (const Case& c : {Case{100, true}, Case{215, true}, Case{216, false}, Case{250, false}}) {
        SCOPED_TRACE(c.offset);
        // Each case restarts the simulator so no offset or lift flag carries over between cases.
        restartSimulator(true);
        bootUnlocked();
        setStripOffset(c.offset);
        const double grabberHeight = window().grabber()->frame().size.height;
        run({"keyboard show", "wait 1"});
        // A lifted strip sits at 216 plus the grabber's height, read before the keyboard appeared;
        // an unlifted one keeps its offset.
        EXPECT_EQ(stripOffset(), c.lifted ? 216 + grabberHeight : c.offset);
        EXPECT_EQ(overlay().hookModule.liftedForKeyboard, c.lifted);
        // Hiding always brings the strip back to the offset it had at the show and clears the
        // flag.
        run({"keyboard hide", "wait 1"});
        EXPECT_EQ(stripOffset(), c.offset);
        EXPECT_FALSE(overlay().hookModule.liftedForKeyboard);
    }
}

TEST_F(KeyboardLift, ASecondWillShowStoresTheOffsetOfThatMomentForTheHide) {
    bootUnlocked();
    setStripOffset(100);
    const double lifted = 216 + window().grabber()->frame().size.height;
    // The second show finds the strip already lifted and records that lifted offset as the one to
    // restore.
    run({"keyboard show", "wait 1", "keyboard show", "wait 1"});
    EXPECT_EQ(stripOffset(), lifted);
    // The hide restores the offset the second show recorded, so the strip stays lifted.
    run({"keyboard hide", "wait 1"});
    EXPECT_EQ(stripOffset(), lifted) << "put back to where the second notice found it";
}

TEST_F(KeyboardLift, WithoutAWindowTheNoticesOnlyKeepTheirFlag) {
    // With the tweak disabled there is no side window, and only the lift flag follows the notices.
    bootUnlocked({"prefs set tweakEnabled bool NO"});
    run("keyboard show");
    EXPECT_TRUE(overlay().hookModule.liftedForKeyboard) << "an absent strip reads offset 0";
    run("keyboard hide");
    EXPECT_FALSE(overlay().hookModule.liftedForKeyboard);
}

using WindowsAbove = GrabberHooks;

// The keyboard and a banner stand over the side window but take touches only on their keys
// and their card: the grabber beside them opens the window, and the backdrop closes it.
TEST_F(WindowsAbove, TakeTouchesOnlyWhereTheyDraw) {
    struct Case {
        const char* name;
        const char* show;
        const char* tapOnIt;
    };
    // Each case's tap lands on what it shows: the keyboard's keys low on the screen, the banner's
    // card near the top.
    for (const Case& c : {Case{"the keyboard", "keyboard show", "tap 100 600"},
                          Case{"a banner", "notify com.apple.Maps Maps Traffic", "tap 100 50"}}) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        bootUnlocked();
        // The grabber still opens the window while the keyboard or banner is shown.
        run({c.show, "wait 0.5", "tap @TWGrabber", "wait 0.5"});
        EXPECT_TRUE(window().isOpen());
        run({c.tapOnIt, "wait 0.5"});
        EXPECT_TRUE(window().isOpen()) << "taken by what is drawn there";
        // A tap on neither the keyboard nor the banner reaches the window's backdrop.
        run({"tap 100 300", "wait 0.5"});
        EXPECT_FALSE(window().isOpen()) << "the backdrop beside it closes the window";
    }
}

}  // namespace
