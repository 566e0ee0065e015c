/*
 * Tests a paging horizontal scroll view driven by finger drags: the delegate calls the recorder
 * notes, where a release settles for each distance and speed, rubber-banding past the edges,
 * insets, a nested vertical scroll view, a caught deceleration, a second finger, non-paged
 * deceleration rates, and recognisers inside a drag. The content is 700 points wide, so the pages
 * rest at x 0 and 325 (700 less the 375-point screen).
 */
#include "platform/touch/TouchFixture.h"

namespace touch_testing {
namespace {

// The side window's shape: a full-screen horizontal pager whose content is one screen less
// 50 points longer than the screen, with a view over all of it.
class ScrollDrag : public TouchFixture {
protected:
    ScrollDrag() {
        window_ = makeWindow(0);
        pager_ = addScrollView(window_, kScreen, {700, 667});
        pager_->setPagingEnabled(true);
        content_ = addView(pager_, {{0, 0}, {700, 667}});
    }
    // Lets the deceleration run out.
    void settle() { device_.advance(3); }

    Ref<UIWindow> window_;
    Ref<UIScrollView> pager_;
    Ref<UIView> content_;
};

TEST_F(ScrollDrag, ReleasePastHalfAPageSettlesOnTheNextPage) {
    screen_.drag({350, 300}, {-200, 0}, 0.5);
    // willEndDragging reports the target offset, here the second page at 325.
    EXPECT_EQ(recorder_->trace, "willBeginDragging|scroll|willEndDragging:325,0|didEndDragging:decelerate");
    EXPECT_DOUBLE_EQ(pager_->contentOffset().x, 200) << "the content follows the finger";
    // 200 points in 0.5 s is 0.4 points per millisecond.
    EXPECT_NEAR(recorder_->releaseVelocity.x, 0.4, 1e-6) << "points per millisecond";
    EXPECT_TRUE(pager_->isDecelerating());

    recorder_->offsets.clear();
    device_.advance(UIScrollView::kPagingSettleDuration + 1e-9);  // the frames' sum may round up
    EXPECT_EQ(recorder_->trace, "willBeginDragging|scroll|willEndDragging:325,0|"
                                "didEndDragging:decelerate|scroll|didEndDecelerating");
    // The settle is recorded as 18 strictly increasing offsets ending exactly on the page.
    ASSERT_EQ(recorder_->offsets.size(), 18u) << "one step per frame";
    for (std::size_t i = 1; i < recorder_->offsets.size(); ++i)
        EXPECT_GT(recorder_->offsets[i].x, recorder_->offsets[i - 1].x);
    EXPECT_EQ(pager_->contentOffset(), (CGPoint{325, 0}));
    EXPECT_FALSE(pager_->isDecelerating());
}

// Half a page is 162.5 points. A slow 100-point drag at 0.2 pt/ms falls back, while the same
// distance in 0.1 s (1 pt/ms) carries to the next page, in either direction. Dragging 400 points
// stops at the last page.
TEST_F(ScrollDrag, PagingTargetFollowsDistanceAndReleaseSpeed) {
    const struct {
        const char* name;
        double startOffset, delta, seconds, target;
    } cases[] = {
        {"slow, short of half a page: back", 0, -100, 0.5, 0},
        {"fast flick: next page", 0, -100, 0.1, 325},
        {"fast flick back", 325, 100, 0.1, 0},
        {"slow, short of half a page back: stays open", 325, 100, 0.5, 325},
        {"past the end: the last page", 0, -400, 0.5, 325},
    };
    for (const auto& c : cases) {
        pager_->setContentOffset({c.startOffset, 0});
        recorder_->trace.clear();
        screen_.drag({300, 300}, {c.delta, 0}, c.seconds);
        settle();
        EXPECT_EQ(pager_->contentOffset(), (CGPoint{c.target, 0})) << c.name;
        EXPECT_TRUE(recorder_->trace.ends_with("didEndDecelerating")) << c.name << ": " << recorder_->trace;
    }
}

TEST_F(ScrollDrag, InsetsMoveTheEdges) {
    // A right inset of -40 lowers the furthest offset to 700 - 375 - 40 = 285.
    pager_->setContentInset({0, 0, 0, -40});
    screen_.drag({300, 300}, {-300, 0}, 0.5);
    settle();
    EXPECT_EQ(pager_->contentOffset(), (CGPoint{700 - 375 - 40, 0}));

    // A left inset of 50 lets the offset reach -50, and with bouncing off a 200-point pull stops
    // exactly there.
    pager_->setContentInset({0, 50, 0, 0});
    pager_->setBounces(false);
    pager_->setContentOffset({0, 0});
    screen_.drag({100, 300}, {200, 0}, 0.5);
    EXPECT_EQ(pager_->contentOffset(), (CGPoint{-50, 0}));
}

TEST_F(ScrollDrag, PastAnEdgeTheContentLagsByHalfOrStops) {
    const struct {
        bool bounces;
        double delta, offset;
    } cases[] = {{true, 100, -50}, {false, 100, 0}, {true, -500, 325 + 175 / 2.0}, {false, -500, 325}};
    for (const auto& c : cases) {
        pager_->setBounces(c.bounces);
        pager_->setContentOffset({0, 0});
        ASSERT_TRUE(screen_.touchDown({200, 300}));
        screen_.touchMove({200 + c.delta, 300});
        EXPECT_EQ(pager_->contentOffset().x, c.offset) << c.bounces << " " << c.delta;
        screen_.touchUp();
        settle();
        // After release, a bounced offset settles back at the edge it passed.
        EXPECT_EQ(pager_->contentOffset().x, c.delta > 0 ? 0 : 325) << "back inside the edges";
    }
}

// The strip sits at x 325 to 375 in the content and scrolls 800 points vertically, so the touch at
// (350, 300) with the pager at 0 starts on it. The mostly horizontal drag goes to the pager and
// leaves the strip still; the mostly vertical drag scrolls the strip at least 100 points and
// leaves the pager at 0.
TEST_F(ScrollDrag, InnerScrollViewTakesOnlyDragsAlongItsOwnAxis) {
    auto strip = addScrollView(content_, {{325, 100}, {50, 400}}, {50, 800});
    const struct {
        CGPoint delta;
        double pagerOffset;
        bool stripMoves;
    } cases[] = {{{-200, 30}, 325, false}, {{10, -100}, 0, true}};
    for (const auto& c : cases) {
        pager_->setContentOffset({0, 0});
        strip->setContentOffset({0, 0});
        screen_.drag({350, 300}, c.delta, 0.5);
        settle();
        EXPECT_EQ(pager_->contentOffset(), (CGPoint{c.pagerOffset, 0})) << describe(c.delta);
        EXPECT_EQ(strip->contentOffset().x, 0);
        EXPECT_EQ(strip->contentOffset().y >= 100, c.stripMoves) << describe(c.delta);
    }
}

// A finger that comes down mid-deceleration stops it and holds the offset for a full second.
// Lifting without moving settles on the next page without a new willBeginDragging.
TEST_F(ScrollDrag, FingerCatchesADecelerationWhichSettlesOnRelease) {
    screen_.swipe({300, 300}, {-100, 0});
    device_.advance(0.1);
    const CGPoint caughtAt = pager_->contentOffset();
    ASSERT_GT(caughtAt.x, 100);
    ASSERT_LT(caughtAt.x, 325);
    recorder_->trace.clear();

    ASSERT_TRUE(screen_.touchDown({200, 300}));
    EXPECT_FALSE(pager_->isDecelerating());
    device_.advance(1);
    EXPECT_EQ(pager_->contentOffset(), caughtAt);
    screen_.touchUp();
    settle();
    EXPECT_EQ(recorder_->trace, "scroll|didEndDecelerating");
    EXPECT_EQ(pager_->contentOffset(), (CGPoint{325, 0}));
}

// The pager follows only the finger that began its drag. The second finger's 200 points change
// nothing, the first finger's total of 150 points shows exactly, and the trace has one
// willBeginDragging; the search from index 1 finds no second one.
TEST_F(ScrollDrag, ASecondFingerLeavesThePagerToTheFingerItFollows) {
    platform::Touchscreen second{device_};
    ASSERT_TRUE(screen_.touchDown({300, 300}));
    screen_.slideTo({200, 300}, 0.25);
    ASSERT_EQ(pager_->contentOffset(), (CGPoint{100, 0}));
    second.drag({300, 400}, {-200, 0}, 0.25);
    EXPECT_EQ(pager_->contentOffset(), (CGPoint{100, 0}));
    screen_.slideTo({150, 300}, 0.25);
    EXPECT_EQ(pager_->contentOffset(), (CGPoint{150, 0})) << "the first finger still drags it";
    screen_.touchUp();
    settle();
    EXPECT_TRUE(recorder_->trace.starts_with("willBeginDragging|scroll|willEndDragging:")) << recorder_->trace;
    EXPECT_EQ(recorder_->trace.find("willBeginDragging", 1), std::string::npos) << "one drag: the first finger's";

    pager_->setContentOffset({0, 0});
    second.drag({300, 400}, {-200, 0}, 0.25);
    settle();
    EXPECT_EQ(pager_->contentOffset(), (CGPoint{325, 0})) << "free again once the first finger has lifted";
}

// Without paging and with 3000 points of content, a release at 1 pt/ms carries 499 further points
// in about 2.3 s at the normal rate and 99 in about 0.46 s at the fast rate. Each end must fall
// within 0.05 s of that duration.
TEST_F(ScrollDrag, WithoutPagingTheDecelerationCarriesTheContentByItsRate) {
    pager_->setPagingEnabled(false);
    pager_->setContentSize({3000, 667});
    const struct {
        double rate, distance, duration;
    } cases[] = {{UIScrollViewDecelerationRateNormal, 499, 2.3}, {UIScrollViewDecelerationRateFast, 99, 0.46}};
    for (const auto& c : cases) {
        pager_->setDecelerationRate(c.rate);
        pager_->setContentOffset({0, 0});
        recorder_->trace.clear();
        screen_.swipe({300, 300}, {-100, 0});  // released at 1 point per millisecond
        device_.advance(c.duration - 0.05);
        EXPECT_FALSE(recorder_->trace.ends_with("didEndDecelerating")) << c.rate;
        device_.advance(0.1);
        EXPECT_TRUE(recorder_->trace.ends_with("didEndDecelerating")) << c.rate;
        EXPECT_NEAR(pager_->contentOffset().x, 100 + c.distance, 1e-3) << c.rate;
    }
}

// With bouncing off, the offset is pinned at 325 while the finger goes on, so the release has no
// speed and the drag ends with stop instead of deceleration.
TEST_F(ScrollDrag, ReleaseWithNowhereToGoDoesNotDecelerate) {
    pager_->setPagingEnabled(false);
    pager_->setBounces(false);
    screen_.drag({300, 300}, {-400, 0}, 0.5);  // held at the end while the finger goes on
    settle();
    EXPECT_EQ(recorder_->trace, "willBeginDragging|scroll|willEndDragging:325,0|didEndDragging:stop");
}

// The recorder rewrites the target offered in willEndDragging, and the pager settles on that
// target instead of the next page.
TEST_F(ScrollDrag, DelegateMovesTheTarget) {
    recorder_->retarget = CGPoint{0, 0};
    screen_.swipe({300, 300}, {-100, 0});
    settle();
    EXPECT_EQ(pager_->contentOffset(), (CGPoint{0, 0}));
}

// Once the pager takes the drag, the tap and the long press inside fail, and the press does not
// begin even after a full second.
TEST_F(ScrollDrag, DragFailsTheRecognisersInside) {
    addRecognizer<UITapGestureRecognizer>(content_, "tapped");
    auto hold = addRecognizer<UILongPressGestureRecognizer>(content_, "held:");
    ASSERT_TRUE(screen_.touchDown({300, 300}));
    screen_.touchMove({288, 300});  // the pager takes the drag
    device_.advance(1);
    screen_.touchUp();
    EXPECT_EQ(target_->trace, "");
    EXPECT_EQ(hold->state(), UIGestureRecognizerStateFailed);

    screen_.tap({300, 300});
    EXPECT_EQ(target_->trace, "tap") << "a tap on a resting pager is the tap's";
}

// Content that fits the 375-point width, or a pager with scrolling off, ignores the drag
// completely: no delegate calls and no movement.
TEST_F(ScrollDrag, ContentThatFitsOrScrollingOffDoesNotDrag) {
    const struct {
        const char* name;
        CGSize content;
        bool enabled;
    } cases[] = {{"content fits", {375, 667}, true}, {"scrolling off", {700, 667}, false}};
    for (const auto& c : cases) {
        pager_->setContentSize(c.content);
        pager_->setScrollEnabled(c.enabled);
        recorder_->trace.clear();
        screen_.drag({300, 300}, {-200, 0}, 0.25);
        settle();
        EXPECT_EQ(recorder_->trace, "") << c.name;
        EXPECT_EQ(pager_->contentOffset(), (CGPoint{0, 0})) << c.name;
    }
}

}  // namespace
}  // namespace touch_testing
