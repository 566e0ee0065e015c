// The grabber turned transparent while SpringBoard saves a screenshot, on both system versions,
// and what the saved picture shows.
#include "support/SideWindowFixture.h"

#include "TWGrabber.h"
#include "TWWindow.h"

#include "springboard/SBScreenshotManager.h"
#include "uikit/CairoOwners.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::kIOS10;
using testing_support::kIOS9;
using testing_support::kMaps;

// What the device traces of a screenshot, and every other kind that might come between.
const std::initializer_list<std::string_view> kTraceKinds = {"screenshot", "launch", "hosting", "home", "darwin"};

// The pixels of a PNG file inside a rectangle given in points, row by row; none when the file
// cannot be read.
std::vector<std::uint32_t> pixelsIn(const std::filesystem::path& png, CGRect points, double scale) {
    // The PNG is decoded into a surface held for the rest of the function. When the file cannot be
    // read, cairo returns a surface in an error state rather than null, so the status check below
    // is what catches it.
    const drawing::CairoSurface picture(cairo_image_surface_create_from_png(png.c_str()));
    std::vector<std::uint32_t> pixels;
    // A failed load skips the loop and returns an empty vector. The picture test asserts the
    // vector is non-empty, so two unreadable files cannot compare equal.
    if (cairo_surface_status(picture.get()) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* data = cairo_image_surface_get_data(picture.get());
        const int stride = cairo_image_surface_get_stride(picture.get());
        // The rectangle's far edges are scaled to pixels, rounded down and clamped to the image
        // size, so a rectangle running off the picture is cut at its edge.
        const int right = std::min(cairo_image_surface_get_width(picture.get()),
                                   static_cast<int>(std::floor(CGRectGetMaxX(points) * scale)));
        const int bottom = std::min(cairo_image_surface_get_height(picture.get()),
                                    static_cast<int>(std::floor(CGRectGetMaxY(points) * scale)));
        // Start edges round up and end edges round down, so only pixels lying wholly inside the
        // rectangle are taken. For example, x from 10.5 to 40 points at scale 2 gives columns 21
        // through 79.
        for (int y = static_cast<int>(std::ceil(points.origin.y * scale)); y < bottom; ++y)
            for (int x = static_cast<int>(std::ceil(points.origin.x * scale)); x < right; ++x)
                pixels.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4));
    }
    return pixels;
}

class ScreenshotHiding : public testing_support::SideWindowFixture {
protected:
    double grabberAlpha() const { return windowState()["grabber"]["alpha"].get<double>(); }
    // SpringBoard's record of its latest saved screenshot. Tests compare it before and after a
    // press to see whether a save has happened, and the picture test reads it as a device path.
    json lastScreenshot() const { return inspect()["springboard"]["lastScreenshot"]; }
    // Where the grabber stands on the screen, in points.
    CGRect grabberOnScreen() const {
        // The grabber's origin is converted with a null view, which gives screen coordinates; its
        // own frame size is kept unchanged.
        const Ref<tarnwick::TWGrabber> grabber = window().grabber();
        return {grabber->convertPointToView({0, 0}, nullptr), grabber->frame().size};
    }
};

// These are the cases where hiding does not apply: hiding turned off, no setting at all, or the
// window open. In each case the save happens during the press itself. Only iOS 10 traces the
// separate "screenshot saved" event.
TEST_F(ScreenshotHiding, WithoutHidingOrWithTheWindowOpenThePictureIsSavedAtOnce) {
    struct Case {
        const char* name;
        const char* deviceLine;
        const char* preference;
        bool open;
        const char* trace;
    };
    for (const Case& c : {Case{"iOS 10, hiding off", kIOS10, "prefs set screenshotHiding bool NO", false,
                               "screenshot|screenshot saved"},
                          Case{"iOS 10, no hiding setting", kIOS10, "prefs delete screenshotHiding", false,
                               "screenshot|screenshot saved"},
                          Case{"iOS 10, window open", kIOS10, "prefs set screenshotHiding bool YES", true,
                               "screenshot|screenshot saved"},
                          Case{"iOS 9, hiding off", kIOS9, "prefs set screenshotHiding bool NO", false, "screenshot"},
                          Case{"iOS 9, window open", kIOS9, "prefs set screenshotHiding bool YES", true,
                               "screenshot"}}) {
        SCOPED_TRACE(c.name);
        // Each case restarts the simulator so that preferences and window state from the previous
        // case cannot carry over.
        restartSimulator(true);
        bootUnlocked({c.deviceLine, c.preference});
        if (c.open) pinAndOpen(kMaps);
        const json earlier = lastScreenshot();
        const auto from = mark();
        run("screenshot-button");
        EXPECT_EQ(traces(from, kTraceKinds), c.trace);
        EXPECT_NE(lastScreenshot(), earlier);
        // The alpha is checked at once and again a second later, to show that the grabber never
        // changes at all.
        EXPECT_EQ(grabberAlpha(), 1.0);
        run("wait 1");
        EXPECT_EQ(grabberAlpha(), 1.0);
    }
}

// Timeline from the press at 0 s: at 0.049 s nothing is saved; at 0.051 s the picture is saved. At
// 0.539 s the grabber is still transparent, because the save landed after 0.049 s and half a
// second later is past 0.549 s. At 0.559 s the opacity is restored.
TEST_F(ScreenshotHiding, WithHidingTheGrabberIsTransparentUntilHalfASecondAfterTheSaveThenTakesTheWindowOpacity) {
    struct Case {
        const char* deviceLine;
        const char* opacity;
        double alpha;
        const char* savedTrace;
    };
    // The expected alpha is 0.6 narrowed to float and widened back, so the preference is compared
    // as a float. A zero opacity ends at 1.0, the same as having no setting.
    for (const Case& c :
         {Case{kIOS10, "prefs set windowOpacity real 0.6", static_cast<double>(0.6f), "screenshot|screenshot saved"},
          Case{kIOS9, "prefs delete windowOpacity", 1.0, "screenshot"},
          Case{kIOS10, "prefs set windowOpacity real 0", 1.0, "screenshot|screenshot saved"}}) {
        SCOPED_TRACE(std::string(c.deviceLine) + ", " + c.opacity);
        restartSimulator(true);
        bootUnlocked({c.deviceLine, "prefs set screenshotHiding bool YES", c.opacity});
        const json earlier = lastScreenshot();
        const auto from = mark();
        run("screenshot-button");
        EXPECT_EQ(grabberAlpha(), 0.0) << "transparent at once";
        // Only the press has been traced at this point, because the save is held back.
        EXPECT_EQ(traces(from, kTraceKinds), "screenshot");
        run("wait 0.049");
        EXPECT_EQ(lastScreenshot(), earlier) << "not saved before 0.05 s";
        run("wait 0.002");
        EXPECT_NE(lastScreenshot(), earlier);
        EXPECT_EQ(traces(from, kTraceKinds), c.savedTrace);
        run("wait 0.488");
        EXPECT_EQ(grabberAlpha(), 0.0) << "still transparent just before half a second after the save";
        run("wait 0.02");
        EXPECT_EQ(grabberAlpha(), c.alpha);
        run("wait 1");
        EXPECT_EQ(grabberAlpha(), c.alpha);
    }
}

// Calling saveScreenshots directly, without the button, goes through the same delay. The loop also
// covers hiding off, where the save happens at once.
TEST_F(ScreenshotHiding, SaveScreenshotsSentByItselfIsHeldBackTheSameWay) {
    for (const bool hiding : {true, false}) {
        SCOPED_TRACE(hiding ? "hiding" : "not hiding");
        restartSimulator(true);
        bootUnlocked({hiding ? "prefs set screenshotHiding bool YES" : "prefs set screenshotHiding bool NO"});
        const json earlier = lastScreenshot();
        springBoard().sharedInstance<SBScreenshotManager>()->saveScreenshots();
        EXPECT_EQ(grabberAlpha(), hiding ? 0.0 : 1.0);
        // The value is unchanged right after the call exactly when hiding is on.
        EXPECT_EQ(lastScreenshot() == earlier, hiding) << "held back only while hiding";
        // 0.051 s is just past the 0.05 s hold-back, so the save has happened in both cases.
        run("wait 0.051");
        EXPECT_NE(lastScreenshot(), earlier);
        run("wait 1");
        EXPECT_EQ(grabberAlpha(), 1.0);
    }
}

// With the tweak disabled there is no window, yet the save is still delayed by 0.05 s.
TEST_F(ScreenshotHiding, WithoutAWindowHidingStillSavesThePictureLate) {
    bootUnlocked({"prefs set tweakEnabled bool NO", "prefs set screenshotHiding bool YES"});
    const auto from = mark();
    run({"screenshot-button", "wait 0.049"});
    EXPECT_EQ(traces(from, kTraceKinds), "screenshot");
    run("wait 0.002");
    EXPECT_EQ(traces(from, kTraceKinds), "screenshot|screenshot saved");
}

TEST_F(ScreenshotHiding, TheSavedPictureShowsTheScreenBehindTheGrabber) {
    bootUnlocked();
    // The grabber's place is measured before any screenshot, while the window is in its normal
    // state.
    const CGRect grabber = grabberOnScreen();
    run({"screenshot-button", "wait 1"});
    const std::filesystem::path withGrabber = hostPath(lastScreenshot().get<std::string>());
    run({"prefs set screenshotHiding bool YES", "screenshot-button", "wait 1"});
    const std::filesystem::path withHiding = hostPath(lastScreenshot().get<std::string>());
    // The second save must be a different file; if it were not, the comparison would read the same
    // picture twice.
    ASSERT_NE(withHiding, withGrabber);
    window().hide();
    const std::filesystem::path withoutWindow = root() / "without-window.png";
    // The window is hidden and given a second to finish, then the simulator's own screenshot is
    // written into the test's root folder.
    run({"wait 1", "screenshot " + withoutWindow.string()});

    // A scale of 2 converts the grabber's points into the device's pixels.
    const auto shown = pixelsIn(withGrabber, grabber, 2);
    const auto hidden = pixelsIn(withHiding, grabber, 2);
    const auto behind = pixelsIn(withoutWindow, grabber, 2);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown != behind) << "without hiding the picture shows the grabber";
    EXPECT_TRUE(hidden == behind) << "with hiding it shows what is behind the grabber";
}

}  // namespace
