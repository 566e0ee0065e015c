/*
 * Tests the tap, swipe and long-press recognisers against touches played on the simulated
 * touchscreen: which gestures each one recognises, the states and target messages it reports, and
 * how recognisers on a view, its ancestors and a second finger share touches. The target's trace
 * writes a long press as "hold:<state>@x,y", where 1, 2, 3 and 4 are UIKit's began, changed, ended
 * and cancelled.
 */
#include "platform/touch/TouchFixture.h"

#include "uikit/UITouch.h"

namespace touch_testing {
namespace {

class GestureRecognition : public TouchFixture {
protected:
    // The view's origin is (50, 100) in the window, so a finger at (100, 260) lies at (50, 160) in
    // the view.
    GestureRecognition() { view_ = addView(makeWindow(0), {{50, 100}, {300, 300}}); }
    Ref<UIView> view_;
};

// Per the expected columns, a tap survives an 8-point move but not a 20-point move or a 0.8 s
// hold. Only the 100-point rightward swipe is a swipe; too slow, too short, more across than
// along, or held first all fail.
TEST_F(GestureRecognition, TapAndSwipeRecogniseOnlyTheirGestures) {
    const CGPoint at{200, 250};
    const struct {
        const char* name;
        std::function<void(platform::Touchscreen&)> gesture;
        const char* tap;
        const char* swipe;
    } cases[] = {
        {"tap", [&](auto& s) { s.tap(at); }, "tap", ""},
        {"tap moving 8 pt", [&](auto& s) { s.drag(at, {8, 0}, 0.1); }, "tap", ""},
        {"finger moves 20 pt", [&](auto& s) { s.drag(at, {20, 0}, 0.1); }, "", ""},
        {"finger held 0.8 s", [&](auto& s) { s.press(at, 0.8); }, "", ""},
        {"right swipe", [&](auto& s) { s.swipe(at, {100, 0}); }, "", "swipe"},
        {"left swipe", [&](auto& s) { s.swipe(at, {-100, 0}); }, "", ""},
        {"too slow", [&](auto& s) { s.drag(at, {100, 0}, 1.5); }, "", ""},
        {"too short", [&](auto& s) { s.swipe(at, {40, 0}); }, "", ""},
        {"more across than along", [&](auto& s) { s.swipe(at, {60, 70}); }, "", ""},
        {"held before swiping", [&](auto& s) { s.drag(at, {100, 0}, 0.1, 0.6); }, "", ""},
    };
    for (const auto& c : cases) {
        // Each gesture is played once against a fresh tap recogniser and once against a fresh
        // swipe recogniser.
        for (const bool swipe : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (swipe ? " / swipe recogniser" : " / tap recogniser"));
            target_->trace.clear();
            Ref<UIGestureRecognizer> recognizer;
            if (swipe) recognizer = addRecognizer<UISwipeGestureRecognizer>(view_, "swiped");
            else recognizer = addRecognizer<UITapGestureRecognizer>(view_, "tapped");
            c.gesture(screen_);
            EXPECT_EQ(target_->trace, swipe ? c.swipe : c.tap);
            // A recogniser that sent nothing must have failed, and one that sent its action must
            // have ended.
            EXPECT_EQ(recognizer->state(), target_->trace.empty() ? UIGestureRecognizerStateFailed
                                                                  : UIGestureRecognizerStateEnded);
            // Disabling the old recogniser keeps it out of later cases. Advancing 1 s lets pending
            // timers run out and keeps the next tap from counting as a repeat.
            recognizer->setEnabled(false);
            device_.advance(1);
        }
    }
}

TEST_F(GestureRecognition, SwipeRecognisesOnlyTheDirectionsOfItsMask) {
    auto swipe = addRecognizer<UISwipeGestureRecognizer>(view_, "swiped");
    // Up and left: (0, -80) is up and (-80, 10) is mostly left, while down and right are ignored.
    swipe->setDirection(UISwipeGestureRecognizerDirectionUp | UISwipeGestureRecognizerDirectionLeft);
    const struct {
        CGPoint delta;
        bool recognised;
    } cases[] = {{{0, -80}, true}, {{-80, 10}, true}, {{0, 80}, false}, {{80, 0}, false}};
    for (const auto& c : cases) {
        target_->trace.clear();
        screen_.swipe({200, 250}, c.delta);
        EXPECT_EQ(target_->trace, c.recognised ? "swipe" : "") << describe(c.delta);
    }
}

// A 30-point move is not yet a swipe, but 60 points along with 5 across is, reported before the
// finger lifts.
TEST_F(GestureRecognition, SwipeReportsWhileTheFingerIsStillDown) {
    addRecognizer<UISwipeGestureRecognizer>(view_, "swiped");
    ASSERT_TRUE(screen_.touchDown({100, 200}));
    screen_.touchMove({130, 200});
    EXPECT_EQ(target_->trace, "");
    screen_.touchMove({160, 205});
    EXPECT_EQ(target_->trace, "swipe");
    screen_.touchUp();
    EXPECT_EQ(target_->trace, "swipe");
}

// 0.29 s is short of the 0.3 s minimum and exactly 0.3 s begins it. Each move then reports changed
// at the finger, and lifting reports ended at the last point.
TEST_F(GestureRecognition, LongPressReportsBeganChangedAndEndedWhereTheFingerIs) {
    auto hold = addRecognizer<UILongPressGestureRecognizer>(view_, "held:");
    hold->setMinimumPressDuration(0.3);
    ASSERT_TRUE(screen_.touchDown({100, 200}));
    device_.advance(0.29);
    EXPECT_EQ(target_->trace, "");
    device_.advance(0.01);
    EXPECT_EQ(target_->trace, "hold:1@100,200");
    screen_.touchMove({100, 230});
    screen_.touchMove({100, 260});
    screen_.touchUp();
    EXPECT_EQ(target_->trace, "hold:1@100,200|hold:2@100,230|hold:2@100,260|hold:3@100,260");
    EXPECT_EQ(hold->locationInView(view_.get()), (CGPoint{50, 160}));
}

// A 15-point move or an early lift fails it silently. An 8-point move before it begins is
// tolerated, and the began and ended reports then give the moved point.
TEST_F(GestureRecognition, LongPressFailsWhenTheFingerMovesOrLiftsTooSoon) {
    addRecognizer<UILongPressGestureRecognizer>(view_, "held:");
    screen_.drag({100, 200}, {0, 15}, 0.1);
    device_.advance(1);
    screen_.tap({100, 200});
    device_.advance(1);
    EXPECT_EQ(target_->trace, "");
    ASSERT_TRUE(screen_.touchDown({100, 200}));
    screen_.touchMove({108, 200});  // a small move before it begins is allowed
    device_.advance(0.6);
    screen_.touchUp();
    EXPECT_EQ(target_->trace, "hold:1@108,200|hold:3@108,200");
}

// Cancelling the touch after the press began reports cancelled (4) at the finger's place.
TEST_F(GestureRecognition, LongPressIsCancelledWithItsTouch) {
    addRecognizer<UILongPressGestureRecognizer>(view_, "held:");
    ASSERT_TRUE(screen_.touchDown({100, 200}));
    device_.advance(0.6);
    screen_.touchCancel();
    EXPECT_EQ(target_->trace, "hold:1@100,200|hold:4@100,200");
}

// In the last case the long press has begun before the finger moves 100 points, so it keeps the
// touch. Each step of the move reports changed, and the window's swipe recogniser sends nothing.
TEST_F(GestureRecognition, WinnerAmongRecognisersOfTheViewAndItsAncestors) {
    addRecognizer<UILongPressGestureRecognizer>(view_, "held:");
    addRecognizer<UITapGestureRecognizer>(view_, "tapped");
    addRecognizer<UISwipeGestureRecognizer>(view_->superview(), "swiped");
    const struct {
        const char* name;
        std::function<void(platform::Touchscreen&)> gesture;
        const char* trace;
    } cases[] = {
        {"tap", [](auto& s) { s.tap({100, 200}); }, "tap"},
        {"press", [](auto& s) { s.press({100, 200}, 0.6); }, "hold:1@100,200|hold:3@100,200"},
        {"swipe on the view reaches the window's recogniser",
         [](auto& s) { s.swipe({100, 200}, {100, 0}); }, "swipe"},
        {"a long press that began keeps the touch",
         [](auto& s) { s.drag({100, 200}, {100, 0}, 0.05, 0.6); },
         "hold:1@100,200|hold:2@133.333,200|hold:2@166.667,200|hold:2@200,200|hold:3@200,200"},
    };
    for (const auto& c : cases) {
        target_->trace.clear();
        c.gesture(screen_);
        EXPECT_EQ(target_->trace, c.trace) << c.name;
        device_.advance(1);
    }
}

// While the first finger's long press holds the view's recognisers, a second finger's taps on that
// view are recognised by neither. A tap on the other view is taken by that view's own recogniser,
// and once the first finger lifts, the view's tap recogniser takes the second finger again.
TEST_F(GestureRecognition, WhatFollowsAFingerDownLeavesASecondFingerAlone) {
    addRecognizer<UILongPressGestureRecognizer>(view_, "held:");
    addRecognizer<UITapGestureRecognizer>(view_, "tapped");
    const Ref<UIView> beside = addView(view_->superview(), {{0, 500}, {375, 100}});
    auto besideTap = addRecognizer<UITapGestureRecognizer>(beside, "tapped");
    platform::Touchscreen second{device_};

    ASSERT_TRUE(screen_.touchDown({100, 200}));
    second.tap({110, 210});  // while the press waits for its time
    device_.advance(0.6);
    second.tap({110, 210});  // once it has begun, when the tap has failed
    EXPECT_EQ(target_->trace, "hold:1@100,200");
    second.tap({100, 550});
    EXPECT_EQ(target_->trace, "hold:1@100,200|tap") << "another view's recogniser takes it";
    EXPECT_EQ(besideTap->state(), UIGestureRecognizerStateEnded);
    screen_.touchMove({100, 220});
    screen_.touchUp();
    EXPECT_EQ(target_->trace, "hold:1@100,200|tap|hold:2@100,220|hold:3@100,220");

    target_->trace.clear();
    second.tap({110, 210});
    EXPECT_EQ(target_->trace, "tap") << "free again once the first finger has lifted";
}

// The handler reads the touch's previous pressure at each report and forces the end above 800. The
// first press reports 0 at began and 900 at changed; after the forced end, lifting reports no
// ended.
TEST_F(GestureRecognition, HardPressHandlerForcesTheEndAndHearsNothingMore) {
    auto hold = addRecognizer<UILongPressGestureRecognizer>(view_, "held:");
    std::vector<double> pressures;
    target_->onHold = [&](UIGestureRecognizer& recognizer) {
        const double pressure = recognizer._touches().front()->_previousPressure();
        pressures.push_back(pressure);
        if (pressure > 800) recognizer.setState(UIGestureRecognizerStateEnded);
    };
    screen_.press({100, 200}, 0.6, 900);
    EXPECT_EQ(target_->trace, "hold:1@100,200|hold:2@100,200");
    EXPECT_EQ(pressures, (std::vector<double>{0, 900}));
    EXPECT_EQ(hold->state(), UIGestureRecognizerStateEnded);

    // A finger that comes down pressing hard is hard at the first report.
    target_->trace.clear();
    pressures.clear();
    // Pressing at 900 from the start, the began report already sees 900 and ends there.
    ASSERT_TRUE(screen_.touchDown({100, 200}, 900));
    device_.advance(0.6);
    screen_.touchUp();
    EXPECT_EQ(target_->trace, "hold:1@100,200");
    EXPECT_EQ(pressures, (std::vector<double>{900}));
}

// The disabled recogniser never leaves possible. The second recogniser ends although its target is
// not target_, so nothing reaches the shared trace.
TEST_F(GestureRecognition, DisabledRecogniserIsLeftOutAndAGoneTargetIsANoOp) {
    auto tap = addRecognizer<UITapGestureRecognizer>(view_, "tapped");
    tap->setEnabled(false);
    screen_.tap({100, 200});
    EXPECT_EQ(tap->state(), UIGestureRecognizerStatePossible);

    auto orphan = springBoard().make<UITapGestureRecognizer>(springBoard().make<ActionTarget>(), "tapped");
    view_->addGestureRecognizer(orphan);
    screen_.tap({100, 200});
    EXPECT_EQ(orphan->state(), UIGestureRecognizerStateEnded);
    EXPECT_EQ(target_->trace, "");
}

}  // namespace
}  // namespace touch_testing
