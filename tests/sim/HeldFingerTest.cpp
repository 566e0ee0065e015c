// The finger that stays down across scenario lines ("touch"): a long press on the grabber
// held while screenshots, inspections, Settings and a second finger run; each way the press
// ends as a step of its own; a finger whose process ends; and the lift at the end of a run.
#include "support/SideWindowFixture.h"

#include "Overlay.h"
#include "TWGrabber.h"
#include "TWWindow.h"

#include "uikit/CairoOwners.h"
#include "uikit/UITableView.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::kNotes;
using testing_support::kSafari;

class HeldFinger : public testing_support::SideWindowFixture {
protected:
    // The list on, with Safari (most recent) and Notes in the app switcher, on the home
    // screen: Notes is the top row, Safari the bottom one over the grabber.
    void bootWithTwoRecent() {
        run({"prefs set quickSwitchEnabled bool YES", "prefs set quickSwitchVibrate bool YES"});
        bootUnlocked();
        run({"launch com.apple.mobilenotes", "launch com.apple.mobilesafari", "home", "wait 1"});
    }
    // A row's middle on the grabber's centre line, as the list stands now (the list reaches
    // past the screen's right edge): "X Y" for a scenario line.
    std::string rowPoint(std::int64_t row) const {
        UITableView& list = *window().quickSwitchTableView();
        const CGRect r = list.rectForRowAtIndexPath({0, row});
        const UIView& grabber = *window().grabber();
        const double x = grabber.convertPointToView({CGRectGetMidX(grabber.bounds()), 0}, nullptr).x;
        const double y = list.convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr).y;
        std::ostringstream words;
        words << x << " " << y;
        return words.str();
    }
    double listAlpha() const { return window().quickSwitchTableView()->alpha(); }
    std::optional<std::string> hosted() const { return window().currentHostedBundleIdentifier(); }
};

// Red, green and blue of a screenshot's pixel at a point (2 pixels to the point).
std::vector<int> screenshotPixel(const std::filesystem::path& file, CGPoint point) {
    const drawing::CairoSurface picture(cairo_image_surface_create_from_png(file.c_str()));
    std::vector<int> rgb;
    if (cairo_surface_status(picture.get()) == CAIRO_STATUS_SUCCESS) {
        const int x = static_cast<int>(point.x * 2), y = static_cast<int>(point.y * 2);
        const unsigned char* data = cairo_image_surface_get_data(picture.get());
        std::uint32_t word;
        std::memcpy(&word, data + y * cairo_image_surface_get_stride(picture.get()) + 4 * x, sizeof word);
        rgb = {static_cast<int>(word >> 16 & 0xFF), static_cast<int>(word >> 8 & 0xFF), static_cast<int>(word & 0xFF)};
    }
    return rgb;
}

TEST_F(HeldFinger, TheListHeldOpenShowsInAScreenshotAndInInspect) {
    bootWithTwoRecent();
    run({"touch down @TWGrabber", "wait 0.5"});
    const json list = windowState()["quickSwitchTableView"];
    EXPECT_EQ(list["alpha"], 1.0);
    EXPECT_EQ(list["rows"].size(), 2u);

    // Near the screen's edge on the top row, clear of its icon: white, as the rows are.
    UITableView& table = *window().quickSwitchTableView();
    const CGRect top = table.rectForRowAtIndexPath({0, 0});
    const CGPoint onRow{372, table.convertPointToView({CGRectGetMidX(top), CGRectGetMidY(top)}, nullptr).y};
    ASSERT_TRUE(CGRectContainsPoint(top, table.convertPointFromView(onRow, nullptr)));
    const auto shown = root() / "shown.png", gone = root() / "gone.png";
    run("screenshot " + shown.string());
    EXPECT_EQ(screenshotPixel(shown, onRow), (std::vector<int>{255, 255, 255}));

    run({"touch cancel", "wait 1", "screenshot " + gone.string()});
    EXPECT_NE(screenshotPixel(gone, onRow), (std::vector<int>{255, 255, 255}));
}

TEST_F(HeldFinger, EachWayThePressEndsIsAStepOfItsOwn) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;  // after the list has shown
        std::optional<std::string> hosted;
        bool open;
    };
    const std::string toTop = "touch move {top}";
    for (const Case& c : {
             Case{"lifted on the top row", {toTop, "touch up"}, kNotes, true},
             Case{"cancelled on it", {toTop, "touch cancel"}, std::nullopt, false},
             Case{"pressed hard on it, before any lift", {toTop, "touch force 900"}, kNotes, true},
             Case{"pressed not quite hard enough", {toTop, "touch force 800", "touch cancel"}, std::nullopt, false},
             Case{"lifted off the rows", {"touch move 100 300 0.5", "touch up"}, std::nullopt, false},
         }) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        bootWithTwoRecent();
        run({"touch down @TWGrabber", "wait 0.5"});
        ASSERT_EQ(listAlpha(), 1.0);
        for (std::string step : c.steps) {
            if (step == toTop) step = "touch move " + rowPoint(0);
            run(step);
        }
        run("wait 1");
        EXPECT_EQ(hosted(), c.hosted);
        EXPECT_EQ(window().isOpen(), c.open);
        EXPECT_EQ(listAlpha(), 0.0);
        EXPECT_FALSE(overlay().windowModule.quickSwitchLoaded);
    }
}

TEST_F(HeldFinger, AFingerThatComesDownPressingHardChoosesAtTheFirstReport) {
    // The row under the finger is looked up in the list as an earlier press laid it out.
    for (const bool laidOut : {false, true}) {
        SCOPED_TRACE(laidOut ? "after a press that showed the list" : "the first press");
        restartSimulator(true);
        bootWithTwoRecent();
        if (laidOut) run({"touch down @TWGrabber", "wait 0.5", "touch cancel", "wait 1"});
        run({"touch down @TWGrabber force=900", "wait 0.5"});
        EXPECT_EQ(listAlpha(), 0.0) << "the list does not show";
        EXPECT_EQ(hosted(), laidOut ? std::optional<std::string>(kSafari) : std::nullopt)
            << "the bottom row lies over the grabber";
        run({"touch up", "wait 1"});
        EXPECT_EQ(window().isOpen(), laidOut);
    }
}

TEST_F(HeldFinger, OtherLinesRunWhileTheFingerStaysDown) {
    bootWithTwoRecent();
    // A second finger taps the grabber the first has just come down on: what follows the
    // first finger does not see it, and the press goes on.
    run({"touch down @TWGrabber", "tap @TWGrabber", "wait 0.5"});
    EXPECT_FALSE(window().isOpen());
    EXPECT_EQ(listAlpha(), 1.0);
    // In Settings, with a second finger, the list is turned off while it shows.
    run({"settings open", "settings tap Behavior", "settings set \"Quick Switch\" NO", "inspect"});
    EXPECT_EQ(listAlpha(), 1.0) << "still held";
    run({"touch up", "wait 1"});
    EXPECT_EQ(listAlpha(), 0.0) << "the press still ends with the fade";
    EXPECT_EQ(hosted(), std::nullopt);
}

TEST_F(HeldFinger, AFingerOnAProcessThatHasEndedReachesNothingMore) {
    bootWithTwoRecent();
    run({"touch down @TWGrabber", "wait 0.5", "respring", "unlock", "wait 1"});
    const auto from = mark();
    run({"touch move 300 200", "touch force 900", "touch up", "wait 1"});
    EXPECT_EQ(traces(from), "");
    EXPECT_EQ(hosted(), std::nullopt);
    run({"touch down @TWGrabber", "touch up", "wait 1"});
    EXPECT_TRUE(window().isOpen()) << "the new SpringBoard's grabber takes the next finger";
}

TEST_F(HeldFinger, AFingerLeftDownLiftsAtTheEndOfTheRunAndSaysSo) {
    for (const bool leftDown : {true, false}) {
        SCOPED_TRACE(leftDown ? "left down" : "lifted");
        restartSimulator(true);
        bootWithTwoRecent();
        std::istringstream scenario(std::string("touch down @TWGrabber\nwait 0.5\n") + (leftDown ? "" : "touch up\n"));
        std::ostringstream errors;
        EXPECT_EQ(simulator_->run(scenario, errors), 0);
        EXPECT_EQ(errors.str(), leftDown ? "the scenario ends with a finger down: it lifts\n" : "");
        EXPECT_EQ(hosted(), kSafari) << "the lift chose the row under the finger";
        EXPECT_FALSE(overlay().windowModule.quickSwitchLoaded);
    }
}

TEST_F(HeldFinger, TheLiftAtTheEndWritesWhereEveryLinesOutputIsChecked) {
    bootWithTwoRecent();
    run({"touch down @TWGrabber", "wait 0.5"});
    output_.setstate(std::ios::badbit);  // standard output gone after the last line
    std::istringstream noMoreLines;
    std::ostringstream errors;
    EXPECT_EQ(simulator_->run(noMoreLines, errors), 1);
    EXPECT_EQ(errors.str(),
              "the scenario ends with a finger down: it lifts\n"
              "the lift at the end of the scenario: cannot write to standard output\n");
    output_.clear();
    EXPECT_EQ(hosted(), kSafari) << "the lift still chose the row under the finger";
}

// The phone cancels its touches as it locks: the list held across the lock fades with nothing
// chosen, and the finger, down until its touch up, reaches nothing more.
TEST_F(HeldFinger, ALockCancelsTheTouchOfTheFingerHeldDown) {
    bootWithTwoRecent();
    run({"touch down @TWGrabber", "wait 0.5"});
    const std::string topRow = rowPoint(0);
    const auto from = mark();
    run({"lock", "wait 1"});
    EXPECT_EQ(listAlpha(), 0.0);
    EXPECT_FALSE(overlay().windowModule.quickSwitchLoaded);
    run({"touch move " + topRow, "touch force 900", "unlock", "touch up", "wait 1"});
    EXPECT_EQ(hosted(), std::nullopt);
    EXPECT_FALSE(window().isOpen());
    EXPECT_EQ(traces(from), "");
}

}  // namespace
