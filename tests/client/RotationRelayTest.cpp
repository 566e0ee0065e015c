// The client's rotation traffic: the per-application rotation notices turning every window
// of their own application, the rotation announcements to SpringBoard on system version 10,
// and SpringBoard's device orientation following the overlay's own view controller.
#include "client/ClientFixture.h"
#include "support/TestReplacements.h"

#include "Client.h"
#include "TWWindow.h"

#include "runtime/Message.h"
#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include <ostream>
#include <sstream>

namespace {

using testing_support::kOtherPlainApp;
using testing_support::kPlainApp;

// Boot set-up line that sets tweakEnabled to NO; the tests that use sideWindow() boot without it.
const std::string kNoSideWindow = "prefs set tweakEnabled bool NO";

// Notes every private rotation request a process's windows are sent, as
// "name:orientation:statusBar:duration:force", before the window turns.
class WindowRotationSpy {
public:
    // Replaces the window class's private rotation method in the given process and keeps the prior
    // implementation in original_, so each request is noted and then still carried out. Several
    // spies may share one trace string, which must outlive them.
    WindowRotationSpy(platform::Process& process, std::string name, std::string& trace)
        : name_(std::move(name)), trace_(trace) {
        testing_support::replaceForTest(
            process.runtime().lookUpClass(UIWindow::className),
            UIWindow::kSetRotatableViewOrientationUpdateStatusBarDurationForce,
            [this](UIWindow& self, std::int64_t orientation, bool statusBar, double duration, bool force) {
                std::ostringstream entry;
                entry << name_ << ":" << orientation << ":" << statusBar << ":" << duration << ":" << force;
                // Entries from all spies that share the trace go into one string, joined with "|"
                // in the order the requests were made.
                trace_ += (trace_.empty() ? "" : "|") + entry.str();
                original_(self, orientation, statusBar, duration, force);
            },
            &original_);
    }

private:
    std::string name_;
    std::string& trace_;
    platform::Slot<UIWindow, void(std::int64_t, bool, double, bool)> original_;
};

// Each window's interface orientation, in the order UIApplication::windows lists them, joined with
// commas; "3,3" means two windows, both at 3.
std::string windowOrientations(const platform::Process& process) {
    std::string text;
    for (const Ref<UIWindow>& window : UIApplication::windows(process))
        text += (text.empty() ? "" : ",") + std::to_string(window->interfaceOrientation());
    return text;
}

// Expects the process to have a key window with a root view controller; neither pointer is checked
// before use.
UIViewController& screenOf(const platform::Process& process) {
    return *UIApplication::keyWindow(process)->rootViewController();
}

class RotationRelay : public testing_support::ClientFixture {};

TEST_F(RotationRelay, ANoticeTurnsEveryWindowOfItsOwnApplicationAndNoOther) {
    bootPhone({kNoSideWindow});
    platform::Process& maps = launch(kPlainApp);
    platform::Process& notes = launch(kOtherPlainApp);
    // A second window of Maps, never shown and never key.
    const auto hiddenWindow = maps.make<UIWindow>(UIScreen::mainScreen(maps)->bounds());
    std::string trace;
    WindowRotationSpy mapsSpy(maps, "maps", trace), notesSpy(notes, "notes", trace);

    // The notice name is the target's bundle identifier followed by the rotation suffix.
    device().darwin().postNotification(std::string(kPlainApp) + "TWLandscapeRightRotate");
    device().runUntilIdle();

    // One entry for each Maps window, the hidden one included: orientation 3, status bar 1,
    // duration 0.45, force 1. Notes' spy notes nothing.
    EXPECT_EQ(trace, "maps:3:1:0.45:1|maps:3:1:0.45:1");
    EXPECT_EQ(windowOrientations(maps), "3,3");
    EXPECT_EQ(UIApplication::sharedApplication(maps)->ownInterfaceOrientation(), 3) << "the status bar turns too";
    // Notes stays at portrait (1), so the notice reaches only the application it names.
    EXPECT_EQ(windowOrientations(notes), "1");
}

TEST_F(RotationRelay, EachOfTheFourNoticesGivesItsOrientation) {
    bootPhone({kNoSideWindow});
    platform::Process& maps = launch(kPlainApp);
    struct Case {
        const char* suffix;
        const char* orientation;
    };
    // The cases run one after another on the same process, so each starts from the orientation the
    // previous case left. A notice that did nothing would therefore show the earlier value, for
    // example 4 instead of 3.
    for (const Case& c : {Case{"TWLandscapeLeftRotate", "4"}, Case{"TWLandscapeRightRotate", "3"},
                          Case{"TWUpsideDownRotate", "2"}, Case{"TWPortraitRotate", "1"}}) {
        device().darwin().postNotification(std::string(kPlainApp) + c.suffix);
        device().runUntilIdle();
        EXPECT_EQ(windowOrientations(maps), c.orientation) << c.suffix;
    }
}

TEST_F(RotationRelay, PinningTurnsThePinnedApplicationToTheDevice) {
    bootPhone({"prefs set tweakEnabled bool YES", "prefs set hasBeenLaunchedBefore bool YES"});
    run({"unlock", "rotate 3", "wait 1"});
    // Maps is never launched by the test; the pin starts it while the device is already rotated to
    // 3, and it must come up at 3.
    sideWindow()->pinAppWithBundleIdentifier(std::string(kPlainApp));
    device().runUntilIdle();

    // Maps was started by the pin and not by launch, so its process is looked up and checked for
    // null before use.
    platform::Process* maps = device().applicationProcess(kPlainApp);
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(windowOrientations(*maps), "3");
}

// One system version case: the Core Foundation version set before launch, and the major version
// the client is expected to derive from it.
struct NoticeNameCase {
    std::string name;
    double coreFoundationVersion;
    int systemMajorVersion;
    // The identifier the application's notices are registered under, and one they are not.
    std::string registeredAs;
    std::string notRegisteredAs;
};

class RotationNoticeNames : public testing_support::ClientFixture,
                            public ::testing::WithParamInterface<NoticeNameCase> {};

TEST_P(RotationNoticeNames, FollowTheSystemVersion) {
    const NoticeNameCase& c = GetParam();
    bootPhone({kNoSideWindow});
    // Set after boot but before Maps launches, so the client loaded into Maps runs under this
    // version.
    device().config().coreFoundationVersion = c.coreFoundationVersion;
    platform::Process& maps = launch(kPlainApp);
    ASSERT_EQ(client(maps).systemMajorVersion, c.systemMajorVersion);

    // A notice under the unregistered name must turn nothing, so the orientation stays at 1. The
    // registered name then turns Maps to 4.
    device().darwin().postNotification(c.notRegisteredAs + "TWLandscapeLeftRotate");
    device().runUntilIdle();
    EXPECT_EQ(windowOrientations(maps), "1");
    device().darwin().postNotification(c.registeredAs + "TWLandscapeLeftRotate");
    device().runUntilIdle();
    EXPECT_EQ(windowOrientations(maps), "4");
}

void PrintTo(const NoticeNameCase& c, std::ostream* out) { *out << c.name; }

// 1348.0 must give 10 and 1240.1 must give 9, with notices registered under Maps' identifier.
// 1240.0 must give 0, and then the notices are registered under "(null)" and not under the
// identifier.
INSTANTIATE_TEST_SUITE_P(Versions, RotationNoticeNames,
                         ::testing::Values(NoticeNameCase{"ios10", 1348.0, 10, kPlainApp, "(null)"},
                                           NoticeNameCase{"ios9", 1240.1, 9, kPlainApp, "(null)"},
                                           NoticeNameCase{"unknown", 1240.0, 0, "(null)", kPlainApp}),
                         [](const auto& info) { return info.param.name; });

// A device set-up line, with the client log and notices one rotation is expected to produce.
struct AnnouncementCase {
    std::string name;
    std::string device;
    std::string log;
    std::string notices;
};

class RotationAnnouncement : public testing_support::ClientFixture,
                             public ::testing::WithParamInterface<AnnouncementCase> {};

TEST_P(RotationAnnouncement, BeginsAndCompletesAfterTheDurationOnVersion10Only) {
    const AnnouncementCase& c = GetParam();
    bootPhone({kNoSideWindow, c.device});
    launch(kPlainApp);
    // Drops the notices and log lines from the launch, so only those of the rotation are compared.
    takeNotices();
    takeClientLog();

    run({"rotate 3", "wait 1"});

    EXPECT_EQ(takeClientLog(), c.log);
    EXPECT_EQ(takeNotices(), c.notices);
}

void PrintTo(const AnnouncementCase& c, std::ostream* out) { *out << c.name; }

// On ios10 the rotation to 3 logs one line with duration 0.4, posts TWRotationBegan at once and
// posts TWRotationCompleted 0.4 seconds later. On ios9 nothing is logged or posted.
INSTANTIATE_TEST_SUITE_P(
    Versions, RotationAnnouncement,
    ::testing::Values(
        AnnouncementCase{"ios10", "device ios10",
                         "[TarnwickClient: TWClient:83] ERROR: "
                         "willAnimateRotationToInterfaceOrientation:3 duration:0.400000",
                         "TWRotationBegan@0|TWRotationCompleted@0.4"},
        AnnouncementCase{"ios9", "device ios9", "", ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(RotationRelay, TheCompletionWaitsForTheDurationInWholeNanoseconds) {
    bootPhone({kNoSideWindow});
    UIViewController& screen = screenOf(launch(kPlainApp));
    takeNotices();

    // With a duration of zero the begin notice is posted during the call, but the completion is
    // not. It arrives only after runUntilIdle, still stamped at 0.
    screen.willAnimateRotationToInterfaceOrientationDuration(UIInterfaceOrientationPortrait, 0);
    EXPECT_EQ(takeNotices(), "TWRotationBegan@0") << "the completion waits for the main queue's next turn";
    device().runUntilIdle();
    EXPECT_EQ(takeNotices(), "TWRotationCompleted@0");

    // 1.5e-9 seconds is cut to one whole nanosecond, so the completion is stamped 1e-09 and not
    // 1.5e-09.
    screen.willAnimateRotationToInterfaceOrientationDuration(UIInterfaceOrientationPortrait, 1.5e-9);
    device().advance(1);
    EXPECT_EQ(takeNotices(), "TWRotationBegan@0|TWRotationCompleted@1e-09");
}

TEST_F(RotationRelay, InsideSpringBoardTheOverlaysControllerIsLoggedButNeverReported) {
    bootPhone();
    Ref<UIViewController> overlayController = sideWindow()->primaryVC();
    const auto otherController = springBoard().make<UIViewController>();
    takeClientLog();

    // Inside SpringBoard the overlay's primary controller only writes the log line; it posts no
    // notices.
    overlayController->willAnimateRotationToInterfaceOrientationDuration(UIInterfaceOrientationLandscapeLeft,
                                                                         0.3);
    device().advance(1);
    EXPECT_EQ(takeClientLog(),
              "[TarnwickClient: TWClient:83] ERROR: willAnimateRotationToInterfaceOrientation:4 duration:0.300000");
    EXPECT_EQ(takeNotices(), "");

    // Any other controller in SpringBoard posts both notices, 0.3 seconds apart.
    otherController->willAnimateRotationToInterfaceOrientationDuration(UIInterfaceOrientationLandscapeLeft,
                                                                       0.3);
    device().advance(1);
    EXPECT_EQ(takeNotices(), "TWRotationBegan@0|TWRotationCompleted@0.3");
}

TEST_F(RotationRelay, SettingTheOverlaysControllerOrientationTurnsSpringBoardsDevice) {
    bootPhone();
    Ref<UIViewController> overlayController = sideWindow()->primaryVC();
    const auto otherController = springBoard().make<UIViewController>();
    const Ref<UIDevice> springBoardDevice = UIDevice::currentDevice(springBoard());
    takeClientLog();

    // The write is a turn of SpringBoard's device: the side window, which agrees, rotates.
    overlayController->setInterfaceOrientation(UIInterfaceOrientationLandscapeRight);
    EXPECT_EQ(overlayController->interfaceOrientation(), 3);
    EXPECT_EQ(springBoardDevice->orientation(), 3);
    EXPECT_EQ(sideWindow()->interfaceOrientation(), 3);
    // The write logs the setter line first, then the rotation it set off, with duration 0.4.
    EXPECT_EQ(takeClientLog(), "[TarnwickClient: TWClient:103] ERROR: " + overlayController->description() +
                                   " setInterfaceOrientation: 3|"
                                   "[TarnwickClient: TWClient:83] ERROR: willAnimateRotationToInterfaceOrientation:3"
                                   " duration:0.400000");
    // Writing orientation 3 again logs the setter line again but sets off no second rotation.
    overlayController->setInterfaceOrientation(UIInterfaceOrientationLandscapeRight);
    EXPECT_EQ(takeClientLog(), "[TarnwickClient: TWClient:103] ERROR: " + overlayController->description() +
                                   " setInterfaceOrientation: 3")
        << "the same orientation turns nothing again";

    // Another controller's write changes only its own orientation and logs nothing.
    otherController->setInterfaceOrientation(UIInterfaceOrientationLandscapeLeft);
    EXPECT_EQ(otherController->interfaceOrientation(), 4);
    EXPECT_EQ(springBoardDevice->orientation(), 3) << "only the overlay's controller moves the device";
    EXPECT_EQ(takeClientLog(), "");
}

TEST_F(RotationRelay, OnVersion9TheViewControllerReplacementsOnlyPassOn) {
    bootPhone({"device ios9"});
    Ref<UIViewController> overlayController = sideWindow()->primaryVC();
    takeClientLog();

    overlayController->willAnimateRotationToInterfaceOrientationDuration(UIInterfaceOrientationLandscapeRight,
                                                                         0.4);
    overlayController->setInterfaceOrientation(UIInterfaceOrientationLandscapeRight);
    device().advance(1);

    // On version 9 the controller still takes orientation 3, but SpringBoard's device stays at
    // portrait (1), and no log line or notice appears.
    EXPECT_EQ(overlayController->interfaceOrientation(), 3);
    EXPECT_EQ(UIDevice::currentDevice(springBoard())->orientation(), 1);
    EXPECT_EQ(takeClientLog(), "");
    EXPECT_EQ(takeNotices(), "");
}

}  // namespace
