/*
 * Tests how a touch finds its window, view and process, and what the UITouch carries. It covers
 * window levels with hit tests that let touches through, windows of another process, mapping
 * screen points into each window's orientation, touches off screen or on nothing, dropped touches
 * and touches whose process has ended, phases, locations, times and tap counts, and finding the
 * centre of the topmost visible view of a class.
 */
#include "platform/touch/TouchFixture.h"

#include "uikit/TouchDispatch.h"
#include "uikit/UIApplication.h"
#include "uikit/UITableView.h"
#include "uikit/UITouch.h"

namespace touch_testing {
namespace {

// A window that takes touches only on its handle, as a closed side window does.
class HandleWindow : public UIWindow {
public:
    static constexpr const char* className = "HandleWindow";
    using Super = UIWindow;
    using UIWindow::UIWindow;

    // Any hit other than the handle, including the full-screen backdrop, becomes null, so the
    // touch passes to the windows beneath.
    Ref<UIView> hitTest(CGPoint point, const Ref<UIEvent>& event) override {
        Ref<UIView> hit = UIWindow::hitTest(point, event);
        return hit == handle ? hit : nullptr;
    }
    Ref<UIView> handle;
};

using TouchDelivery = TouchFixture;

TEST_F(TouchDelivery, TopWindowTakesTheTouchOrLetsItThroughToTheWindowsBeneath) {
    const Ref<UIWindow> below = makeWindow(0);
    const Ref<UIView> content = addView(below, kScreen);
    auto above = springBoard().make<HandleWindow>(kScreen);
    above->setWindowLevel(1000);
    above->setHidden(false);
    above->handle = addView(above, {{325, 300}, {50, 100}});
    const Ref<UIView> backdrop = addView(above, kScreen);
    // The backdrop covers the whole window, so it goes under the handle; otherwise the base hit
    // test would return the backdrop at the handle's point.
    above->insertSubviewBelowSubview(backdrop, above->handle);
    // Made last but lower: the level, not the order, puts it under the handle's window.
    const Ref<UIWindow> middle = makeWindow(500, {{0, 0}, {100, 100}});

    const struct {
        CGPoint point;
        Ref<UIView> view;
    } cases[] = {{{350, 350}, above->handle}, {{200, 350}, content}, {{50, 50}, middle}};
    for (const auto& c : cases) {
        ASSERT_TRUE(screen_.touchDown(c.point)) << describe(c.point);
        EXPECT_EQ(screen_.touchedView(), c.view) << describe(c.point);
        screen_.touchUp();
    }
}

TEST_F(TouchDelivery, WindowsOfAnotherProcessTakeWhatPassesThrough) {
    // The blocked window has no handle set, so it lets every point through. The touch therefore
    // begins in the other process's window and belongs to that process, while the blocked window
    // alone yields no sequence.
    platform::Process app(device_, "com.test", "Test", {"com.test"});
    auto appWindow = app.make<UIWindow>(kScreen);
    appWindow->setHidden(false);
    auto blocked = springBoard().make<HandleWindow>(kScreen);
    blocked->setHidden(false);

    const platform::ScreenSpace screen{UIInterfaceOrientationPortrait, kScreen.size};
    auto sequence = platform::TouchSequence::begin({appWindow, blocked}, screen, {10, 10});
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->window(), appWindow);
    EXPECT_EQ(&sequence->touch()->process(), &app);
    EXPECT_EQ(platform::TouchSequence::begin({blocked}, screen, {10, 10}), nullptr);
}

// Worked values on the 375 by 667 panel: a portrait window seen in landscape right maps screen
// (100, 50) to (375 - 50, 100). Landscape left maps it to (50, 667 - 100), and upside down to (375
// - 100, 667 - 50). A frame at y 100 subtracts 100 from y.
TEST_F(TouchDelivery, ScreenPointsLandInEachWindowsOwnOrientation) {
    const Ref<UIWindow> window = makeWindow(0);
    constexpr UIInterfaceOrientation portrait = UIInterfaceOrientationPortrait;
    constexpr UIInterfaceOrientation right = UIInterfaceOrientationLandscapeRight;
    const struct {
        UIInterfaceOrientation screenOrientation, windowOrientation;
        CGRect windowFrame;
        CGPoint screenPoint, windowPoint;
    } cases[] = {
        {portrait, portrait, kScreen, {100, 50}, {100, 50}},
        {right, right, {{0, 0}, {667, 375}}, {100, 50}, {100, 50}},
        // Seen in landscape, a portrait window gets the panel's point.
        {right, portrait, kScreen, {100, 50}, {325, 100}},
        {UIInterfaceOrientationLandscapeLeft, portrait, kScreen, {100, 50}, {50, 567}},
        {portrait, right, {{0, 0}, {667, 375}}, {325, 100}, {100, 50}},
        {UIInterfaceOrientationPortraitUpsideDown, portrait, kScreen, {100, 50}, {275, 617}},
        // The window's frame moves its coordinates.
        {portrait, portrait, {{0, 100}, {375, 567}}, {100, 150}, {100, 50}},
    };
    for (const auto& c : cases) {
        window->setInterfaceOrientation(c.windowOrientation);
        window->setFrame(c.windowFrame);
        const CGPoint p = CGPointApplyAffineTransform(
            c.screenPoint, platform::screenToWindowTransform(*window, {c.screenOrientation, kScreen.size}));
        EXPECT_NEAR(p.x, c.windowPoint.x, 1e-9) << c.screenOrientation << "/" << c.windowOrientation;
        EXPECT_NEAR(p.y, c.windowPoint.y, 1e-9) << c.screenOrientation << "/" << c.windowOrientation;
    }
}

TEST_F(TouchDelivery, LandscapeTouchReachesTheViewUnderTheFinger) {
    UIApplication::sharedApplication(springBoard())
        ->setStatusBarOrientation(UIInterfaceOrientationLandscapeRight);
    const Ref<UIWindow> window = makeWindow(0);  // a portrait window, seen turned
    // The corner covers x 300 to 375 and y 0 to 75, and in landscape right screen (20, 20) maps to
    // panel (355, 20), inside it.
    const Ref<UIView> corner = addView(window, {{300, 0}, {75, 75}});
    addRecognizer<UITapGestureRecognizer>(corner, "tapped");

    screen_.tap({20, 20});  // the landscape screen's top left is the panel's top right
    EXPECT_EQ(target_->trace, "tap");
}

// Points left of or below the 375 by 667 screen are refused. A touch on no window goes down but is
// taken by nothing. A second touchDown is refused while a finger is down.
TEST_F(TouchDelivery, TouchesOffTheScreenOrOnNothingAreNotTaken) {
    makeWindow(0, {{0, 0}, {100, 100}});
    EXPECT_FALSE(screen_.touchDown({-1, 10}));
    EXPECT_FALSE(screen_.touchDown({10, 700}));
    EXPECT_EQ(screen_.fingerLocation(), std::nullopt) << "a finger touches only the screen";
    EXPECT_TRUE(screen_.touchDown({200, 200})) << "down, on nothing";
    EXPECT_FALSE(screen_.isTouching());
    EXPECT_EQ(screen_.viewAt({200, 200}), nullptr);
    EXPECT_FALSE(screen_.touchDown({10, 10})) << "the finger is down already";
    screen_.touchMove({20, 20});  // taken by nothing: no effect
    EXPECT_EQ(screen_.fingerLocation(), (CGPoint{20, 20}));
    screen_.touchUp();
    EXPECT_EQ(screen_.fingerLocation(), std::nullopt);
    ASSERT_TRUE(screen_.touchDown({10, 10}));
    EXPECT_FALSE(screen_.touchDown({20, 20})) << "one finger at a time";
}

// Destroying the touchscreen while its finger is down cancels the touch and fails the recogniser
// following it, which then recognises the next tap normally.
TEST_F(TouchDelivery, ATouchDroppedWhileDownCountsAsCancelledAndFreesWhatItFollowed) {
    const Ref<UIView> view = addView(makeWindow(0), {{100, 100}, {200, 200}});
    auto tap = addRecognizer<UITapGestureRecognizer>(view, "tapped");
    Ref<UITouch> dropped;
    {
        platform::Touchscreen gone{device_};
        ASSERT_TRUE(gone.touchDown({150, 150}));
        dropped = tap->_touches().front();
    }
    EXPECT_EQ(dropped->phase(), UITouchPhaseCancelled);
    EXPECT_EQ(tap->state(), UIGestureRecognizerStateFailed);
    EXPECT_EQ(target_->trace, "");
    screen_.tap({150, 150});
    EXPECT_EQ(target_->trace, "tap");
}

TEST_F(TouchDelivery, ATouchWhoseProcessHasEndedIsDroppedUnheard) {
    const Ref<UIView> view = addView(makeWindow(0), {{100, 100}, {200, 200}});
    addRecognizer<UILongPressGestureRecognizer>(view, "held:");
    ASSERT_TRUE(screen_.touchDown({150, 150}));
    device_.advance(0.6);
    ASSERT_EQ(target_->trace, "hold:1@150,150");
    // Replacing the SpringBoard process ends the one the touch belonged to, so the next move drops
    // the touch without a cancelled report to the long press.
    device_.setSpringBoard(std::make_unique<platform::Process>(device_, "com.apple.springboard", "SpringBoard",
                                                               std::vector<std::string>{"com.apple.springboard"}));
    screen_.touchMove({150, 180});
    EXPECT_FALSE(screen_.isTouching());
    EXPECT_EQ(screen_.fingerLocation(), (CGPoint{150, 180})) << "the finger is still down, on nothing";
    screen_.touchUp();
    EXPECT_EQ(target_->trace, "hold:1@150,150");
}

// The timestamp is the device clock, 2 after the advance. (150, 160) is (50, 60) in the view at
// (100, 100). The move's pressure of 900 is already the previous pressure, and locationInView with
// null gives window coordinates. end keeps the last point, (160, 180), which is (60, 80) in the
// view.
TEST_F(TouchDelivery, TouchCarriesItsPhasesLocationsAndClockTimes) {
    const Ref<UIWindow> window = makeWindow(0);
    const Ref<UIView> view = addView(window, {{100, 100}, {200, 200}});
    device_.advance(2);
    auto sequence = platform::TouchSequence::begin(
        std::vector<Ref<UIWindow>>(windows_), {UIInterfaceOrientationPortrait, kScreen.size}, {150, 160});
    ASSERT_NE(sequence, nullptr);
    const Ref<UITouch> touch = sequence->touch();
    EXPECT_EQ(touch->view(), view);
    EXPECT_EQ(touch->window(), window);
    EXPECT_EQ(touch->phase(), UITouchPhaseBegan);
    EXPECT_EQ(touch->timestamp(), 2);
    EXPECT_EQ(touch->locationInView(view.get()), (CGPoint{50, 60}));

    device_.advance(0.5);
    sequence->move({160, 180}, 900);
    EXPECT_EQ(touch->phase(), UITouchPhaseMoved);
    EXPECT_EQ(touch->timestamp(), 2.5);
    EXPECT_EQ(touch->locationInView(nullptr), (CGPoint{160, 180}));
    EXPECT_EQ(touch->previousLocationInView(view.get()), (CGPoint{50, 60}));
    EXPECT_EQ(touch->_previousPressure(), 900);

    sequence->end();
    EXPECT_EQ(touch->phase(), UITouchPhaseEnded);
    EXPECT_EQ(touch->locationInView(view.get()), (CGPoint{60, 80}));
}

// A tap 0.2 s after another and 5 points away counts 2. One 45 points away restarts at 1, as does
// one 1 s later on the same spot.
TEST_F(TouchDelivery, QuickTapsOnOnePlaceCountUp) {
    const Ref<UIWindow> window = makeWindow(0);
    auto tap = addRecognizer<UITapGestureRecognizer>(window, "tapped");
    const auto tapCount = [&] { return tap->_touches().front()->tapCount(); };
    screen_.tap({100, 100});
    EXPECT_EQ(tapCount(), 1u);
    device_.advance(0.2);
    screen_.tap({105, 100});
    EXPECT_EQ(tapCount(), 2u);
    device_.advance(0.2);
    screen_.tap({150, 100});
    EXPECT_EQ(tapCount(), 1u) << "too far from the last";
    device_.advance(1);
    screen_.tap({150, 100});
    EXPECT_EQ(tapCount(), 1u) << "too late after the last";
}

// Only the bottom window's scroll view is visible at first: the hidden one and the one inside the
// alpha-0 view are skipped, giving the centre (50, 50).
TEST_F(TouchDelivery, CentreOfTheTopmostVisibleViewOfAClassInScreenCoordinates) {
    const Ref<UIWindow> low = makeWindow(0);
    auto lowScroll = springBoard().make<UIScrollView>(CGRect{{0, 0}, {100, 100}});
    low->addSubview(lowScroll);
    const Ref<UIWindow> high = makeWindow(10);
    auto hidden = springBoard().make<UIScrollView>(CGRect{{0, 200}, {100, 100}});
    hidden->setHidden(true);
    high->addSubview(hidden);
    const Ref<UIView> faded = addView(high, kScreen);
    faded->setAlpha(0);
    faded->addSubview(springBoard().make<UIScrollView>(CGRect{{0, 400}, {100, 100}}));

    EXPECT_EQ(screen_.centerOfFirstVisibleView("UIScrollView"), (CGPoint{50, 50}));

    auto shown = springBoard().make<UITableView>(CGRect{{100, 100}, {50, 20}}, UITableViewStylePlain);
    high->addSubview(shown);
    // The table view in the level-10 window is on top, with its centre at (125, 110). In landscape
    // right that panel point shows at screen (110, 375 - 125) = (110, 250).
    EXPECT_EQ(screen_.centerOfFirstVisibleView("UIScrollView"), (CGPoint{125, 110})) << "a subclass counts";
    UIApplication::sharedApplication(springBoard())
        ->setStatusBarOrientation(UIInterfaceOrientationLandscapeRight);
    EXPECT_EQ(screen_.centerOfFirstVisibleView("UIScrollView"), (CGPoint{110, 250}));
    EXPECT_EQ(screen_.centerOfFirstVisibleView("NoSuchClass"), std::nullopt);
}

}  // namespace
}  // namespace touch_testing
