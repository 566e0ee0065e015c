// Turning the device: the autorotation queries put to SpringBoard's windows, the front
// application's windows turning, SpringBoard turning on a tablet only, and the note of the
// screen's orientation.
#include "platform/springboard/SpringBoardFixture.h"
#include "support/TestReplacements.h"

#include "device/Phone.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "springboard/Rotation.h"
#include "springboard/ScreenComposition.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace springboard_testing {
namespace {

// A window that answers the three autorotation queries as it is told and notes each question
// and the end of each rotation.
class QueryRecordingWindow : public UIWindow {
public:
    static constexpr const char* className = "QueryRecordingWindow";
    using Super = UIWindow;

    // The frame starts at portrait phone size, 375 by 667, so a turn that swaps it to 667 by 375
    // shows in the tests. The trace is held by reference and must outlive the window; the
    // fixture's trace does.
    QueryRecordingWindow(std::string name, std::array<bool, 3> answers, std::string& trace)
        : UIWindow(CGRectMake(0, 0, 375, 667)), name_(std::move(name)), answers_(answers), trace_(trace) {}

    // Each query records a token with the orientation asked and returns one slot of answers_: 0
    // for should, 1 for check, 2 for legacy. The tests show all three are asked even after a
    // refusal, and that refusing the first or the last leaves the window unturned.
    bool _shouldAutorotateToInterfaceOrientation(int orientation) override {
        return answer(0, "should:" + std::to_string(orientation));
    }
    bool _shouldAutorotateToInterfaceOrientationCheckForDismissalIsRotationDisabled(
        std::int64_t orientation, bool, bool*) override {
        return answer(1, "check:" + std::to_string(orientation));
    }
    bool _legacyShouldAutorotateToInterfaceOrientation(std::int64_t orientation) override {
        return answer(2, "legacy:" + std::to_string(orientation));
    }
    void _finishedFullRotationFinishedContext(const Ref<NSObject>&, const Ref<NSObject>&,
                                              const Ref<NSObject>&) override {
        std::ostringstream at;
        at << process().device().scheduler().now();
        record("finished@" + at.str());
    }

private:
    bool answer(int query, const std::string& token) {
        record(token);
        return answers_[query];
    }
    // Tokens are joined with '|' and prefixed by the window's name, giving for example
    // A:should:3|A:check:3.
    void record(const std::string& token) { trace_ += (trace_.empty() ? "" : "|") + name_ + ":" + token; }

    std::string name_;
    std::array<bool, 3> answers_;
    std::string& trace_;
};

// Adds windows that record queries, and replaces two methods with wrappers that note their
// arguments before calling the originals saved in the two slots.
class Rotation : public SpringBoardFixture {
protected:
    // Unhides the new window so it takes part in rotation; the tests show hidden windows are not
    // asked.
    Ref<QueryRecordingWindow> addWindow(platform::Process& process, std::string name,
                                        std::array<bool, 3> answers) {
        auto window = process.make<QueryRecordingWindow>(std::move(name), answers, trace);
        window->setHidden(false);
        return window;
    }

    // Replaces SpringBoard's orientation note for the whole class in SpringBoard's runtime, noting
    // for example note:4:0.4, then passing on to the original.
    void recordScreenOrientationNotes() {
        testing_support::replaceForTest(springBoard().runtime().lookUpClass("SpringBoard"),
                                        SpringBoard::kNoteInterfaceOrientationChangedDuration,
                                        [this](SpringBoard& self, int orientation, double duration) {
                                            std::ostringstream text;
                                            text << "note:" << orientation << ":" << duration;
                                            note(text.str());
                                            noteOrientation_(self, orientation, duration);
                                        }, &noteOrientation_);
    }

    // Works per process, because each process has its own runtime; call it for the process whose
    // view controllers should be watched.
    void recordWillAnimate(platform::Process& process) {
        testing_support::replaceForTest(process.runtime().lookUpClass("UIViewController"),
                                        UIViewController::kWillAnimateRotationToInterfaceOrientationDuration,
                                        [this](UIViewController& self, std::int64_t orientation, double duration) {
                                            std::ostringstream text;
                                            text << "willAnimate:" << orientation << ":" << duration;
                                            note(text.str());
                                            willAnimate_(self, orientation, duration);
                                        }, &willAnimate_);
    }

private:
    // Hold the replaced implementations. The wrappers capture this, so the fixture must outlive
    // them.
    platform::Slot<SpringBoard, void(int, double)> noteOrientation_;
    platform::Slot<UIViewController, void(std::int64_t, double)> willAnimate_;
};

// On a phone, landscape left (3) asks each visible window all three queries in order and skips the
// hidden one. Only A turns, its frame swapped to 667 by 375. SpringBoard's own orientation, its
// home screen and the screen stay at 1, though the orientation it computes for the device is 3.
TEST_F(Rotation, OnAPhoneSpringBoardStaysPortraitButAsksEachWindowAndTurnsThoseThatAgree) {
    boot();
    const auto agreeing = addWindow(springBoard(), "A", {true, true, true});
    const auto refusing = addWindow(springBoard(), "B", {true, true, false});
    const auto hidden = addWindow(springBoard(), "H", {true, true, true});
    hidden->setHidden(true);

    EXPECT_TRUE(springboard::rotateDevice(device(), UIDeviceOrientationLandscapeLeft));
    EXPECT_EQ(trace, "A:should:3|A:check:3|A:legacy:3|B:should:3|B:check:3|B:legacy:3");
    EXPECT_EQ(agreeing->interfaceOrientation(), 3);
    EXPECT_EQ(agreeing->frame(), CGRectMake(0, 0, 667, 375));
    EXPECT_EQ(refusing->interfaceOrientation(), 1);
    EXPECT_EQ(board()->homeScreenWindow()->interfaceOrientation(), 1);
    EXPECT_EQ(board()->activeInterfaceOrientation(), 1);
    EXPECT_EQ(springboard::screenOrientation(device()), 1);
    EXPECT_EQ(board()->interfaceOrientationForCurrentDeviceOrientation(), 3);

    // The turn finishes 0.4 seconds later, the time shown in A's finished token.
    trace.clear();
    device().advance(0.4);
    EXPECT_EQ(trace, "A:finished@0.4");

    trace.clear();
    // Face up asks no window and maps to interface orientation 0. Turning back to landscape left
    // asks again, but A already stands at 3 and does not rotate, so no finished token appears.
    springboard::rotateDevice(device(), UIDeviceOrientationFaceUp);
    EXPECT_EQ(trace, "") << "face up asks nothing";
    EXPECT_EQ(board()->interfaceOrientationForCurrentDeviceOrientation(), 0);
    springboard::rotateDevice(device(), UIDeviceOrientationLandscapeLeft);
    EXPECT_EQ(trace, "A:should:3|A:check:3|A:legacy:3|B:should:3|B:check:3|B:legacy:3");
    device().advance(1);
    EXPECT_EQ(trace.find("finished"), std::string::npos) << "a window already standing there does not turn";
}

// With Safari in front, landscape right (4) first asks Safari's extra window. Then SpringBoard
// notes 4 with a 0.4 duration before the view controller is told to animate. The key window, its
// root view and controller, the status bar and the screen all end at 4.
TEST_F(Rotation, TheFrontApplicationsWindowsTurnAndFinishTheRotationLater) {
    boot();
    board()->launchApplicationWithIdentifierSuspended(kSafari, false);
    platform::Process& safari = *applicationProcess(kSafari);
    recordWillAnimate(safari);
    recordScreenOrientationNotes();
    const auto extra = addWindow(safari, "extra", {true, true, true});
    const Ref<UIWindow> window = UIApplication::keyWindow(safari);

    springboard::rotateDevice(device(), UIDeviceOrientationLandscapeRight);
    EXPECT_EQ(trace, "extra:should:4|extra:check:4|extra:legacy:4|note:4:0.4|willAnimate:4:0.4");
    EXPECT_EQ(UIApplication::sharedApplication(safari)->statusBarOrientation(), 4);
    EXPECT_EQ(window->interfaceOrientation(), 4);
    EXPECT_EQ(window->frame(), CGRectMake(0, 0, 667, 375));
    EXPECT_EQ(window->rootViewController()->view()->frame(), CGRectMake(0, 0, 667, 375));
    EXPECT_EQ(window->rootViewController()->interfaceOrientation(), 4);
    EXPECT_EQ(springboard::screenOrientation(device()), 4);
    EXPECT_EQ(application(kSafari)->currentInterfaceOrientation(), 4);

    trace.clear();
    // The finish falls exactly at 0.4: nothing at 0.39, and the token after 0.01 more.
    device().advance(0.39);
    EXPECT_EQ(trace, "");
    device().advance(0.01);
    EXPECT_EQ(trace, "extra:finished@0.4");

    // Simulated applications do not stand upside down on a phone.
    trace.clear();
    // Hiding extra keeps query tokens out of the trace; the upside-down turn then leaves the
    // window and status bar at 4.
    extra->setHidden(true);
    springboard::rotateDevice(device(), UIDeviceOrientationPortraitUpsideDown);
    EXPECT_EQ(trace, "");
    EXPECT_EQ(window->interfaceOrientation(), 4);
    EXPECT_EQ(UIApplication::sharedApplication(safari)->statusBarOrientation(), 4);

    // Home: the screen is seen in SpringBoard's portrait again.
    trace.clear();
    // Going home notes SpringBoard's portrait, 1, with the same 0.4 duration.
    board()->_simulateHomeButtonPress();
    EXPECT_EQ(trace, "note:1:0.4");
}

// Notes launched suspended keeps orientation 1 while the device stands at 3; only activation
// brings its interface and key window to 3.
TEST_F(Rotation, AnApplicationBroughtToTheFrontStandsInTheDevicesOrientation) {
    boot();
    springboard::rotateDevice(device(), UIDeviceOrientationLandscapeLeft);
    board()->launchApplicationWithIdentifierSuspended(kNotes, true);
    EXPECT_EQ(application(kNotes)->currentInterfaceOrientation(), 1) << "suspended, it is left as it is";
    board()->activateApplication(application(kNotes));
    EXPECT_EQ(application(kNotes)->currentInterfaceOrientation(), 3);
    EXPECT_EQ(UIApplication::keyWindow(*applicationProcess(kNotes))->interfaceOrientation(), 3);
}

// A window brought up in a process that stood turned before the window was made.
struct BroughtUp {
    // The parameter's name, also used as the generated test name.
    const char* name;
    // A fixture boot line choosing the device kind and screen size.
    const char* device;
    // Script lines run before the window is made.
    std::vector<std::string> turn;
    std::int64_t orientation;  // the process's interface, which the window takes
    // The window's expected frame and root view size once it comes up.
    CGSize size;
};

// Makes gtest print a parameter by its name instead of its raw bytes.
void PrintTo(const BroughtUp& broughtUp, std::ostream* out) { *out << broughtUp.name; }

class WindowBroughtUp : public Rotation, public ::testing::WithParamInterface<BroughtUp> {};

// It missed the turn, so it takes the orientation at once: neither asked nor rotated.
TEST_P(WindowBroughtUp, StandsInTheOrientationOfItsProcesssInterface) {
    const BroughtUp& c = GetParam();
    // The window is always made in SpringBoard's process, after a two-second wait so any turn has
    // finished. Each case's orientation is what that process's interface stands at.
    boot({c.device});
    for (const std::string& line : c.turn) run(line);
    run("wait 2");
    const auto window = springBoard().make<QueryRecordingWindow>("N", std::array<bool, 3>{true, true, true}, trace);
    window->setRootViewController(springBoard().make<UIViewController>());
    // Cleared so only what makeKeyAndVisible and the following second cause is checked.
    trace.clear();

    window->makeKeyAndVisible();
    device().advance(1);
    EXPECT_EQ(trace, "") << "neither asked nor rotated";
    EXPECT_EQ(window->interfaceOrientation(), c.orientation);
    EXPECT_EQ(window->frame(), CGRect({0, 0}, c.size));
    EXPECT_EQ(window->rootViewController()->view()->frame(), CGRect({0, 0}, c.size));
    EXPECT_EQ(window->rootViewController()->interfaceOrientation(), c.orientation);
    EXPECT_TRUE(window->isKeyWindow());
}

// On a phone, rotate 3 from the home screen leaves a new SpringBoard window at 1 and 375 by 667,
// while with Safari in front it takes 4 and 667 by 375.
INSTANTIATE_TEST_SUITE_P(
    Rotation, WindowBroughtUp,
    ::testing::Values(
        BroughtUp{"tablet_home_screen_turned", "device tablet 768x1024", {"rotate 3"}, 3, {1024, 768}},
        BroughtUp{"phone_with_Safari_turned", "device phone 375x667", {"launch com.apple.mobilesafari", "rotate 4"},
                  4, {667, 375}},
        // SpringBoard's own interface stays portrait on a phone, though its windows turned.
        BroughtUp{"phone_home_screen_turned", "device phone 375x667", {"rotate 3"}, 1, {375, 667}}),
    [](const ::testing::TestParamInfo<BroughtUp>& info) { return std::string(info.param.name); });

// Only a window coming up takes the orientation: the key window, shown, stays as it stands,
// and a hidden one shown again takes it.
TEST_F(Rotation, TheShownKeyWindowStaysAsItStandsAndAHiddenOneComesUpTurned) {
    boot();
    board()->launchApplicationWithIdentifierSuspended(kSafari, false);
    platform::Process& safari = *applicationProcess(kSafari);
    // R refuses the first query, so the device turning to 4 leaves it at 1 while the status bar
    // goes to 4.
    const auto refusing = addWindow(safari, "R", {false, true, true});
    refusing->makeKeyAndVisible();
    springboard::rotateDevice(device(), UIDeviceOrientationLandscapeRight);
    ASSERT_EQ(UIApplication::sharedApplication(safari)->statusBarOrientation(), 4);
    ASSERT_EQ(refusing->interfaceOrientation(), 1);

    // Already shown and key, it is not coming up, so it keeps 1 and its portrait frame.
    refusing->makeKeyAndVisible();
    EXPECT_EQ(refusing->interfaceOrientation(), 1);
    EXPECT_EQ(refusing->frame(), CGRectMake(0, 0, 375, 667));

    // Hiding and then showing it makes it come up again, taking the process's 4 without being
    // asked, its frame swapped.
    refusing->setHidden(true);
    refusing->makeKeyAndVisible();
    EXPECT_EQ(refusing->interfaceOrientation(), 4);
    EXPECT_EQ(refusing->frame(), CGRectMake(0, 0, 667, 375));
}

// On a tablet SpringBoard itself turns, noting each orientation with a 0.4 duration, and landscape
// left swaps the home screen window to 1024 by 768.
TEST_F(Rotation, OnATabletSpringBoardTurnsWithItsWindows) {
    boot({"device tablet 768x1024"});
    recordScreenOrientationNotes();
    springboard::rotateDevice(device(), UIDeviceOrientationPortraitUpsideDown);
    EXPECT_EQ(board()->ownInterfaceOrientation(), 2);
    EXPECT_EQ(springboard::screenOrientation(device()), 2);
    EXPECT_EQ(board()->homeScreenWindow()->interfaceOrientation(), 2);
    springboard::rotateDevice(device(), UIDeviceOrientationLandscapeLeft);
    EXPECT_EQ(board()->homeScreenWindow()->frame(), CGRectMake(0, 0, 1024, 768));
    EXPECT_EQ(trace, "note:2:0.4|note:3:0.4");

    // A restart finds the device turned.
    springboard::respring(device());
    // The new SpringBoard starts at the device's orientation, 3, not at portrait.
    EXPECT_EQ(board()->ownInterfaceOrientation(), 3);
    EXPECT_EQ(board()->homeScreenWindow()->interfaceOrientation(), 3);
}

// setOrientationValue changes only that process's view. rotateDevice to face down (6) reaches
// SpringBoard and the suspended Maps alike, overriding the earlier 4.
TEST_F(Rotation, EveryProcessReadsTheNewOrientationAndBadNumbersChangeNothing) {
    boot();
    board()->launchApplicationWithIdentifierSuspended(kMaps, true);
    UIDevice::currentDevice(springBoard())->setOrientationValue(4);
    EXPECT_EQ(UIDevice::currentDevice(springBoard())->orientation(), 4);
    EXPECT_TRUE(springboard::rotateDevice(device(), UIDeviceOrientationFaceDown));
    EXPECT_EQ(UIDevice::currentDevice(springBoard())->orientation(), 6);
    EXPECT_EQ(UIDevice::currentDevice(*applicationProcess(kMaps))->orientation(), 6);
    // Values such as -1, 7 and 100 return false and leave the device at 6.
    for (std::int64_t bad : {-1, 7, 100}) {
        EXPECT_FALSE(springboard::rotateDevice(device(), static_cast<UIDeviceOrientation>(bad)));
        EXPECT_EQ(device().orientation(), 6);
    }
}

// Writing 3 by key in SpringBoard's process asks its windows and turns A, while B refuses at the
// first query. The home screen and the device itself stay at 1.
TEST_F(Rotation, WritingTheOrientationByKeyTurnsTheWindowsOfThatProcessThatAgree) {
    boot();
    const auto agreeing = addWindow(springBoard(), "A", {true, true, true});
    const auto refusing = addWindow(springBoard(), "B", {false, true, true});
    const Ref<UIDevice> springBoardDevice = UIDevice::currentDevice(springBoard());

    springBoardDevice->setOrientationValue(3);
    EXPECT_EQ(trace, "A:should:3|A:check:3|A:legacy:3|B:should:3|B:check:3|B:legacy:3");
    EXPECT_EQ(agreeing->interfaceOrientation(), 3);
    EXPECT_EQ(refusing->interfaceOrientation(), 1);
    EXPECT_EQ(board()->ownInterfaceOrientation(), 1) << "a phone's home screen stays portrait";
    EXPECT_EQ(device().orientation(), 1) << "only this process sees the turn";
    device().advance(1);

    trace.clear();
    // A second write of 3 matches what the process already sees and asks nothing.
    springBoardDevice->setOrientationValue(3);
    EXPECT_EQ(trace, "") << "writing the orientation it already sees is no turn";

    // The device turning to what the process was given asks again, and the window, already
    // standing there, does not rotate a second time.
    springboard::rotateDevice(device(), UIDeviceOrientationLandscapeLeft);
    // The device turning to 3 asks both windows again, but A, already at 3, records no finished
    // token.
    device().advance(1);
    EXPECT_EQ(trace, "A:should:3|A:check:3|A:legacy:3|B:should:3|B:check:3|B:legacy:3");

    trace.clear();
    // Face up, 5, is stored as the process's device orientation but turns no window.
    springBoardDevice->setOrientationValue(5);
    EXPECT_EQ(trace, "") << "face up turns no window";
    EXPECT_EQ(springBoardDevice->orientation(), 5);
}

// The first call forces the key window to landscape right, read back as 3, without the status bar.
// The second, unforced and to the same orientation, updates only the status bar. Unknown turns
// nothing, so a single willAnimate token is expected.
TEST_F(Rotation, TheRotatableViewRequestTurnsOneWindowAndTheStatusBarWhenAsked) {
    boot();
    board()->launchApplicationWithIdentifierSuspended(kNotes, true);
    platform::Process& notes = *applicationProcess(kNotes);
    recordWillAnimate(notes);
    const Ref<UIWindow> window = UIApplication::keyWindow(notes);

    window->_setRotatableViewOrientationUpdateStatusBarDurationForce(UIInterfaceOrientationLandscapeRight,
                                                                     false, 0.45, true);
    EXPECT_EQ(window->interfaceOrientation(), 3);
    EXPECT_EQ(UIApplication::sharedApplication(notes)->statusBarOrientation(), 1);
    window->_setRotatableViewOrientationUpdateStatusBarDurationForce(UIInterfaceOrientationLandscapeRight,
                                                                     true, 0.45, false);
    EXPECT_EQ(UIApplication::sharedApplication(notes)->statusBarOrientation(), 3);
    window->_setRotatableViewOrientationUpdateStatusBarDurationForce(UIInterfaceOrientationUnknown, true,
                                                                     0.45, true);
    EXPECT_EQ(trace, "willAnimate:3:0.45") << "the same orientation unforced, and 0, turn nothing";

    // Setting the controller's orientation directly to landscape left reads back as 4.
    window->rootViewController()->setInterfaceOrientation(UIInterfaceOrientationLandscapeLeft);
    EXPECT_EQ(window->rootViewController()->interfaceOrientation(), 4);
}

}  // namespace
}  // namespace springboard_testing
