// The side window's view tree as it is built, and its layout for an orientation.
#include "support/DeviceFixture.h"
#include "support/JsonNumbers.h"
#include "support/OrientationTransforms.h"

#include "TWGrabber.h"
#include "TWWindow.h"

#include "device/Touchscreen.h"

#include "runtime/Message.h"
#include "uikit/UIColor.h"
#include "uikit/UIScrollView.h"

namespace {

using nlohmann::json;
using testing_support::kFixingLine;
using testing_support::kScaleFrom375;
using testing_support::numbersNear;

// One simulated screen and the expected strip for it. For 320 × 568, s = 270 / 320 = 0.84375, h =
// 568 · s = 479.25 and stripY = (568 − 479.25) / 2 = 44.375.
struct Screen {
    const char* deviceLine;
    double width, height;
    double scale;   // (W − 50) / W as a float
    double strip;   // h = H·s, the height of the grabber strip
    double stripY;  // (H − h) / 2
};

// Lets GoogleTest name each parameter by its device line in failure messages.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.deviceLine; }

// The grabber's frame as the default theme gives it.
struct ThemeFrame {
    double x, y, width, height;
};

class SideWindowStructure : public testing_support::DeviceFixture,
                            public ::testing::WithParamInterface<Screen> {
protected:
    // Reads the installed default theme, so the expectations follow whatever frame that file
    // holds. value() throws if the file or its "frame" entry cannot be read.
    ThemeFrame defaultThemeFrame() const {
        const auto config = readPlist("/Library/Tarnwick/themes/Default.theme/config.plist").value();
        const auto frame = config.dictionaryValue("frame").value();
        return {frame.floatValue("x"), frame.floatValue("y"), frame.floatValue("width"),
                frame.floatValue("height")};
    }
};

TEST_P(SideWindowStructure, BuildsTheTreeOverTheScreen) {
    const Screen& screen = GetParam();
    const double W = screen.width, H = screen.height, s = screen.scale, h = screen.strip;
    bootWithWindowShown({screen.deviceLine});
    const ThemeFrame g = defaultThemeFrame();
    const json window = inspect()["window"];
    ASSERT_TRUE(window.is_object());

    // The scale is worked out as a float and widened, so the listed scale values are the float
    // results, not the exact quotients.
    EXPECT_DOUBLE_EQ(window["applicationScale"].get<double>(), s);
    EXPECT_EQ(window["windowLevel"], 1075.0);
    EXPECT_EQ(window["isHidden"], false);
    EXPECT_TRUE(numbersNear(window["frame"], {0, 0, W, H}));
    EXPECT_TRUE(numbersNear(window["blackout"]["frame"], {0, 0, W, H}));
    EXPECT_EQ(window["blackout"]["alpha"], 0.0);
    EXPECT_TRUE(numbersNear(window["scrollView"]["frame"], {0, 0, W, H}));
    // Two pages less the strip's 50 points, e.g. 2 · 375 − 50 = 700. The pull view starts where
    // the second page begins, at W − 50.
    EXPECT_TRUE(numbersNear(window["scrollView"]["contentSize"], {2 * W - 50, H}));
    EXPECT_TRUE(numbersNear(window["pullView"]["frame"], {W - 50, 0, W, H}));
    EXPECT_TRUE(numbersNear(window["verticalScrollView"]["frame"], {0, screen.stripY, 50, h}));
    // The strip scrolls one h beyond its first h, less the grabber's height, which keeps the
    // grabber's own height in view at the end of the scroll.
    EXPECT_TRUE(numbersNear(window["verticalScrollView"]["contentSize"], {50, 2 * h - g.height}));
    EXPECT_TRUE(numbersNear(window["applicationContainerView"]["frame"], {50, screen.stripY, W, h}))
        << "the container starts the full screen width wide";
    EXPECT_TRUE(numbersNear(window["applicationContainerView"]["transform"], {1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(window["applicationContainerView"]["cornerRadius"], 10.0);
    // The context view is W · s by H · s and scaled by s, the same factor as the application
    // scale.
    EXPECT_TRUE(numbersNear(window["contextView"]["frame"], {0, 0, W * s, H * s}));
    EXPECT_TRUE(numbersNear(window["contextView"]["transform"], {s, 0, 0, s, 0, 0}, 1e-9));
    // The table's bottom lines up with the bottom of the grabber's theme frame: y = g.y + g.height
    // − 150.
    EXPECT_TRUE(numbersNear(window["quickSwitchTableView"]["frame"], {g.x, g.y - 150 + g.height, 150, 150}));
    EXPECT_EQ(window["quickSwitchTableView"]["alpha"], 0.0);
    EXPECT_EQ(window["quickSwitchTableView"]["cornerRadius"], 5.0);
    EXPECT_TRUE(numbersNear(window["grabber"]["frame"], {g.x, h - g.height, g.width, g.height}))
        << "the grabber stands at the bottom of the strip's first h points";

    tarnwick::TWWindow& side = *sideWindow();
    EXPECT_TRUE(side.scrollView()->isPagingEnabled());
    EXPECT_FALSE(side.scrollView()->showsHorizontalScrollIndicator());
    EXPECT_TRUE(side.applicationContainerView()->clipsToBounds());
    const Ref<UIColor> white = side.applicationContainerView()->backgroundColor();
    ASSERT_TRUE(white);
    EXPECT_EQ((std::vector<double>{white->red, white->green, white->blue, white->alpha}),
              (std::vector<double>{1, 1, 1, 1}));
}

TEST_P(SideWindowStructure, TheStripScrollsToItsStartingOffset) {
    bootWithWindowShown({GetParam().deviceLine});
    // Just after boot the strip has not moved. The offset of 250 is reached only once a second has
    // passed.
    EXPECT_TRUE(numbersNear(inspect()["window"]["verticalScrollView"]["contentOffset"], {0, 0}));
    run("wait 1");
    EXPECT_TRUE(numbersNear(inspect()["window"]["verticalScrollView"]["contentOffset"], {0, 250}));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SideWindowStructure,
    ::testing::Values(Screen{"device phone ios10 375x667", 375, 667, kScaleFrom375, 578.0666719675064, 44.4666640162},
                      Screen{"device phone ios10 320x568", 320, 568, 0.84375, 479.25, 44.375},
                      Screen{"device tablet ios10 768x1024", 768, 1024, 0.9348958134651184, 957.3333129882812,
                             33.333343505859375}));

using SideWindow = testing_support::DeviceFixture;

TEST_F(SideWindow, AlphaFollowsWindowOpacityWhereZeroMeansOpaque) {
    struct Case {
        const char* preference;
        double alpha;
    };
    // Absent and 0 both give an opaque window. 0.6 comes back as the float nearest it, and values
    // beyond a float's range count as absent.
    for (const Case& c : {Case{"prefs delete windowOpacity", 1.0}, Case{"prefs set windowOpacity real 0", 1.0},
                          Case{"prefs set windowOpacity real 0.6", 0.6000000238418579},
                          // Beyond a float's range: read as absent.
                          Case{"prefs set windowOpacity real 1e300", 1.0},
                          Case{"prefs set windowOpacity real -1e300", 1.0}}) {
        SCOPED_TRACE(c.preference);
        // A fresh simulator, so each preference is read at its own boot.
        restartSimulator();
        bootWithWindowShown({c.preference});
        EXPECT_EQ(inspect()["window"]["alpha"], c.alpha);
    }
}

TEST_F(SideWindow, AnswersNotHiddenWhateverItWasGivenThoughSetHiddenStillHides) {
    // With the flag already recorded, the unlock posts no welcome alert.
    bootWithWindowShown({"prefs set hasBeenLaunchedBefore bool YES"});
    run({"unlock", "wait 1"});
    ASSERT_TRUE(simulator_->touchscreen("test").centerOfFirstVisibleView("TWGrabber"));
    tarnwick::TWWindow& window = *sideWindow();
    window.setHidden(true);
    // Sent as a runtime message, so the answer comes from the window's own isHidden reply, which
    // stays false after setHidden(true).
    EXPECT_FALSE(platform::sendMessage<bool>(window, "isHidden"));
    EXPECT_EQ(inspect()["window"]["isHidden"], false);
    // The layer is what actually hides, which is why the touchscreen no longer finds the grabber.
    EXPECT_TRUE(window.layer().hidden);
    EXPECT_FALSE(simulator_->touchscreen("test").centerOfFirstVisibleView("TWGrabber")) << "not on screen";
    window.setHidden(false);
    EXPECT_TRUE(simulator_->touchscreen("test").centerOfFirstVisibleView("TWGrabber"));
}

TEST_F(SideWindow, TransformForOrientationRotatesOnlyForTheThreeTurnedPositions) {
    run("boot");
    testing_support::expectTransformsForOrientations([this](std::int64_t orientation) {
        // The helper passes orientations as plain integers, so they are cast back before the
        // window's method is called.
        return sideWindow()->transformForOrientation(static_cast<UIInterfaceOrientation>(orientation));
    });
}

class SideWindowLayout : public testing_support::DeviceFixture {
protected:
    // Each test starts with a booted, shown window.
    void SetUp() override { bootWithWindowShown(); }
    tarnwick::TWWindow& window() const { return *sideWindow(); }
    // Read from the grabber's current frame, not from the theme file.
    double grabberHeight() const { return window().grabber()->frame().size.height; }

    // Lays the window out as it would be after the first pin, here of the empty placeholder.
    void fixWithPlaceholder(UIInterfaceOrientation orientation) {
        // The empty identifier pins the placeholder. Without it the container is left as made and
        // no fixing line is logged (BeforeTheFirstPin...).
        window().setCurrentHostedBundleIdentifier("");
        window().fixWithOrientation(orientation);
    }
    // Turns the root view (and the window over it) to a landscape size.
    void makeLandscape() {
        // The window and its root view both get 667 × 375. The landscape numbers below come from
        // these sizes.
        window().setFrame(CGRectMake(0, 0, 667, 375));
        window().primaryVC()->view()->setFrame(CGRectMake(0, 0, 667, 375));
    }
};

TEST_F(SideWindowLayout, BeforeTheFirstPinLaysOutAllButTheContainerAndLogsNothing) {
    const json container = inspect()["window"]["applicationContainerView"];
    makeLandscape();
    window().fixWithOrientation(UIInterfaceOrientationLandscapeRight);
    const json w = inspect()["window"];
    // The container keeps the state it was made with, while the rest follows the landscape size.
    // The pager is 2 · 667 − 50 = 1284 wide, the pull view starts at 617, and the strip is h = 375
    // · s = 325 high at y = (375 − 325) / 2 = 25.
    EXPECT_EQ(w["applicationContainerView"], container) << "as it was made";
    EXPECT_TRUE(numbersNear(w["blackout"]["frame"], {0, 0, 667, 375}));
    EXPECT_TRUE(numbersNear(w["scrollView"]["contentSize"], {1284, 375}));
    EXPECT_TRUE(numbersNear(w["scrollView"]["contentInset"], {0, 0, 0, -40}));
    EXPECT_TRUE(numbersNear(w["pullView"]["frame"], {617, 0, 667, 375}));
    EXPECT_TRUE(numbersNear(w["verticalScrollView"]["frame"], {0, 25, 50, 325}));
    EXPECT_NEAR(w["grabber"]["frame"][1].get<double>(), 325 - grabberHeight(), 1e-3);
    EXPECT_FALSE(logged(kFixingLine));
}

// Slid out on the user's request, the window skips its layouts and catches up when it shows
// again, though the request's mark may stay (the pin gesture's reveal keeps it).
TEST_F(SideWindowLayout, SkippedWhileHiddenByTheUserAndBroughtUpToDateWhenRevealed) {
    window().setCurrentHostedBundleIdentifier("");
    // The user's mark and a completed hide, after a one-second wait, put the window off screen.
    window().setIsManuallyHidden(true);
    window().hide();
    run("wait 1");
    const json before = inspect();
    makeLandscape();
    window().fixWithOrientation(UIInterfaceOrientationLandscapeRight);
    // While it is off screen, the orientation change leaves the pager and the container as they
    // were, and logs nothing.
    EXPECT_EQ(inspect()["window"]["scrollView"], before["window"]["scrollView"]);
    EXPECT_EQ(inspect()["window"]["applicationContainerView"], before["window"]["applicationContainerView"]);
    EXPECT_FALSE(logged(kFixingLine));

    // The reveal applies the skipped layout and logs it, and the mark stays set.
    window().reveal();
    const json w = inspect()["window"];
    EXPECT_TRUE(logged(kFixingLine));
    EXPECT_EQ(w["isManuallyHidden"], true);
    EXPECT_TRUE(numbersNear(w["pullView"]["frame"], {617, 0, 667, 375}));
    EXPECT_TRUE(numbersNear(w["applicationContainerView"]["transform"], {0, -1, 1, 0, 0, 0}, 1e-9));
    EXPECT_TRUE(numbersNear(w["scrollView"]["contentInset"], {0, 0, 0, -40}));
}

// The mark alone does not stop the layout: a hide asked of an open window leaves it on screen.
TEST_F(SideWindowLayout, MarkedHiddenButOnScreenItIsLaidOut) {
    window().setCurrentHostedBundleIdentifier("");
    window().setIsManuallyHidden(true);
    makeLandscape();
    // Only on-screen state matters: the window was never slid out, so the layout runs despite the
    // mark.
    window().fixWithOrientation(UIInterfaceOrientationLandscapeRight);
    EXPECT_TRUE(logged(kFixingLine));
    EXPECT_TRUE(numbersNear(inspect()["window"]["pullView"]["frame"], {617, 0, 667, 375}));
}

TEST_F(SideWindowLayout, PortraitAndUpsideDownWithThePlaceholderPinned) {
    struct Case {
        UIInterfaceOrientation orientation;
        std::vector<double> rotation;
    };
    for (const Case& c : {Case{UIInterfaceOrientationPortrait, {1, 0, 0, 1, 0, 0}},
                          Case{UIInterfaceOrientationPortraitUpsideDown, {-1, 0, 0, -1, 0, 0}}}) {
        SCOPED_TRACE(c.orientation);
        fixWithPlaceholder(c.orientation);
        EXPECT_TRUE(logged(kFixingLine));
        const json w = inspect()["window"];
        // In portrait the scale comes from the width: 325 / 375. The container becomes 375 · s =
        // 325 wide and h = 667 · s ≈ 578.0667 high, at y = (667 − 578.0667) / 2 ≈ 44.4667.
        EXPECT_DOUBLE_EQ(w["applicationScale"].get<double>(), kScaleFrom375) << "from the width";
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentSize"], {700, 667}));
        EXPECT_TRUE(numbersNear(w["pullView"]["frame"], {325, 0, 375, 667}));
        EXPECT_TRUE(numbersNear(w["verticalScrollView"]["frame"], {0, 44.4667, 50, 578.0667}));
        EXPECT_TRUE(numbersNear(w["applicationContainerView"]["frame"], {50, 44.4667, 325.0, 578.0667}))
            << "laid out, the container is W·s wide";
        EXPECT_TRUE(numbersNear(w["applicationContainerView"]["transform"], c.rotation, 1e-9));
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentInset"], {0, 0, 0, 0}));
    }
}

TEST_F(SideWindowLayout, LandscapeTurnsTheContainerAndInsetsThePager) {
    struct Case {
        UIInterfaceOrientation orientation;
        std::vector<double> rotation;
    };
    for (const Case& c : {Case{UIInterfaceOrientationLandscapeRight, {0, -1, 1, 0, 0, 0}},
                          Case{UIInterfaceOrientationLandscapeLeft, {0, 1, -1, 0, 0, 0}}}) {
        SCOPED_TRACE(c.orientation);
        makeLandscape();
        const json stripOffset = inspect()["window"]["verticalScrollView"]["contentOffset"];
        fixWithPlaceholder(c.orientation);
        const json w = inspect()["window"];
        // In landscape the scale comes from the height of 375, giving the same s as in portrait.
        EXPECT_NEAR(w["applicationScale"].get<double>(), kScaleFrom375, 1e-7) << "from the height 375";
        EXPECT_TRUE(numbersNear(w["frame"], {0, 0, 667, 375}));
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentSize"], {1284, 375}));
        EXPECT_TRUE(numbersNear(w["pullView"]["frame"], {617, 0, 667, 375}));
        EXPECT_TRUE(numbersNear(w["verticalScrollView"]["frame"], {0, 25, 50, 325}));
        EXPECT_TRUE(numbersNear(w["applicationContainerView"]["transform"], c.rotation, 1e-9));
        // The container is turned, so it is 667 · s ≈ 578.0667 wide and 325 high.
        EXPECT_TRUE(numbersNear(w["applicationContainerView"]["frame"], {50, 25, 578.0667, 325}));
        EXPECT_TRUE(numbersNear(w["scrollView"]["contentInset"], {0, 0, 0, -40}));
        // The strip is h = 325 high now: the grabber stands at its bottom, its offset kept.
        const double gh = grabberHeight();
        EXPECT_TRUE(numbersNear(w["verticalScrollView"]["contentSize"], {50, 2 * 325 - gh}));
        EXPECT_TRUE(numbersNear(w["grabber"]["frame"], {window().grabber()->frame().origin.x, 325 - gh,
                                                        window().grabber()->frame().size.width, gh}));
        // The strip's height changes but its scroll offset does not.
        EXPECT_EQ(w["verticalScrollView"]["contentOffset"], stripOffset);
    }
}

TEST_F(SideWindowLayout, BackToPortraitTheInsetReturnsToZeroAndTheContainerUnturns) {
    makeLandscape();
    fixWithPlaceholder(UIInterfaceOrientationLandscapeRight);
    ASSERT_TRUE(numbersNear(inspect()["window"]["scrollView"]["contentInset"], {0, 0, 0, -40}));
    // The window and its root view go back to portrait size before the portrait layout.
    window().setFrame(CGRectMake(0, 0, 375, 667));
    window().primaryVC()->view()->setFrame(CGRectMake(0, 0, 375, 667));
    window().fixWithOrientation(UIInterfaceOrientationPortrait);
    const json w = inspect()["window"];
    EXPECT_TRUE(numbersNear(w["scrollView"]["contentInset"], {0, 0, 0, 0}));
    EXPECT_TRUE(numbersNear(w["applicationContainerView"]["transform"], {1, 0, 0, 1, 0, 0}, 1e-9));
    EXPECT_TRUE(numbersNear(w["applicationContainerView"]["frame"], {50, 44.4667, 325.0, 578.0667}));
    EXPECT_TRUE(numbersNear(w["pullView"]["frame"], {325, 0, 375, 667}));
    const double gh = grabberHeight();
    // The strip is 578.0667 high again, and the grabber moves back to its bottom.
    EXPECT_TRUE(numbersNear(w["verticalScrollView"]["contentSize"], {50, 2 * 578.0667 - gh}));
    EXPECT_NEAR(w["grabber"]["frame"][1].get<double>(), 578.0667 - gh, 1e-3);
}

TEST_F(SideWindowLayout, FaceUpKeepsTheLastScaleAndInsetButUnturnsTheContainer) {
    makeLandscape();
    fixWithPlaceholder(UIInterfaceOrientationLandscapeRight);
    // A face-up device gives no interface orientation to lay out for.
    device().setOrientation(UIDeviceOrientationFaceUp);
    window().fixWithOrientation(UIInterfaceOrientationUnknown);
    const json w = inspect()["window"];
    EXPECT_NEAR(w["applicationScale"].get<double>(), kScaleFrom375, 1e-7);
    // With the orientation unknown, the scale and the −40 inset stay as landscape left them, but
    // the container loses its turn.
    EXPECT_TRUE(numbersNear(w["applicationContainerView"]["transform"], {1, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(numbersNear(w["scrollView"]["contentInset"], {0, 0, 0, -40}));
}

}  // namespace
