// The home button's three ways into SpringBoard, each traced once and each doing SpringBoard's
// home action unless a replacement consumes the press.
#include "platform/springboard/SpringBoardFixture.h"
#include "support/TestReplacements.h"

#include "device/Phone.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "springboard/FBScene.h"
#include "springboard/SBHomeHardwareButton.h"
#include "springboard/SBLockScreenManager.h"

#include <functional>

namespace springboard_testing {
namespace {

using HomeButton = SpringBoardFixture;

// One way of pressing home: a name for failure messages and a call taking the SpringBoard object
// and its process.
struct Entry {
    const char* name;
    std::function<void(SpringBoard&, platform::Process&)> press;
};

// Three entries, one for each path into SpringBoard's home handling.
const Entry kEntries[] = {
    {"_simulateHomeButtonPress", [](SpringBoard& board, platform::Process&) { board._simulateHomeButtonPress(); }},
    {"_handleMenuButtonEvent", [](SpringBoard& board, platform::Process&) { board._handleMenuButtonEvent(); }},
    {"singlePressUp:", [](SpringBoard&, platform::Process& springBoard) {
         // The hardware-button object is a shared instance in the SpringBoard process; the press
         // is sent with no event object.
         springBoard.sharedInstance<SBHomeHardwareButton>()->singlePressUp(nullptr);
     }},
};

// Each entry first brings Safari to the front, then presses twice: once to go home, once on the
// home screen.
TEST_F(HomeButton, EachEntryTakesTheFrontApplicationHomeOnceAndOnTheHomeScreenDoesNothing) {
    boot();
    for (const Entry& entry : kEntries) {
        // Passing false launches Safari to the front, not suspended.
        board()->launchApplicationWithIdentifierSuspended(kSafari, false);
        // Clearing the device traces leaves only this entry's two presses in them.
        clearDeviceTraces();
        entry.press(*board(), springBoard());
        EXPECT_EQ(front(), "none") << entry.name;
        // Going home backgrounds Safari's scene but keeps its process running.
        EXPECT_TRUE(application(kSafari)->mainScene()->isBackgrounded()) << entry.name;
        EXPECT_TRUE(application(kSafari)->isRunning()) << entry.name;
        // The second press comes while already on the home screen; the front application stays
        // none.
        entry.press(*board(), springBoard());
        EXPECT_EQ(front(), "none") << entry.name;
        // Both presses are traced as "home", even the one that changes nothing.
        EXPECT_EQ(deviceTraces(), "home|home") << entry.name;
    }
}

// The replacement never calls the original, so the home action never runs, yet the device still
// traces the press; the trace is therefore taken before the with-completion method is sent.
TEST_F(HomeButton, APressConsumedByAReplacementIsStillTracedAndChangesNothing) {
    boot();
    board()->launchApplicationWithIdentifierSuspended(kSafari, false);
    clearDeviceTraces();
    // Filled by replaceForTest but deliberately never called.
    platform::Slot<SpringBoard, void(std::function<void()>)> original;
    testing_support::replaceForTest(springBoard().runtime().lookUpClass("SpringBoard"),
                                    SpringBoard::kSimulateHomeButtonPressWithCompletion,
                                    [&](SpringBoard&, std::function<void()>) { note("consumed"); }, &original);
    board()->_simulateHomeButtonPress();
    EXPECT_EQ(trace, "consumed");
    EXPECT_EQ(front(), kSafari);
    EXPECT_EQ(deviceTraces(), "home");
}

// The completion sees no front application, so it runs only after the home action has finished.
TEST_F(HomeButton, TheCompletionRunsAfterTheHomeAction) {
    boot();
    board()->launchApplicationWithIdentifierSuspended(kSafari, false);
    board()->_simulateHomeButtonPressWithCompletion([&] { note("completion:front=" + front()); });
    EXPECT_EQ(trace, "completion:front=none");
}

// Each case boots a different system version and checks which SpringBoard method a physical press
// reaches.
TEST_F(HomeButton, TheHardwareButtonArrivesAsTheSystemVersionDeliversIt) {
    const struct {
        const char* setUp;
        const char* selector;
        bool hasButtonClass;
    } cases[] = {{"device ios10", "singlePressUp:", true}, {"device ios9", "_handleMenuButtonEvent", false}};
    for (const auto& c : cases) {
        // Each case restarts the simulator and clears the trace, so nothing of the previous boot
        // is left.
        restartSimulator();
        trace.clear();
        boot({c.setUp});
        // Only the ios10 set-up defines the SBHomeHardwareButton class.
        EXPECT_EQ(springBoard().runtime().lookUpClass("SBHomeHardwareButton") != nullptr, c.hasButtonClass);
        // Both methods are hooked to note their selector, so the trace shows which one the press
        // went through.
        platform::Slot<SpringBoard, void()> menu;
        testing_support::replaceForTest(springBoard().runtime().lookUpClass("SpringBoard"),
                                        SpringBoard::kHandleMenuButtonEvent, [&](SpringBoard& self) {
                                            note("_handleMenuButtonEvent");
                                            menu(self);
                                        }, &menu);
        platform::Slot<SBHomeHardwareButton, void(Ref<NSObject>)> singlePressUp;
        testing_support::replaceForTest(springBoard().runtime().lookUpClass("SBHomeHardwareButton"),
                                        SBHomeHardwareButton::kSinglePressUp,
                                        [&](SBHomeHardwareButton& self, Ref<NSObject> event) {
                                            note("singlePressUp:");
                                            singlePressUp(self, event);
                                        }, &singlePressUp);
        board()->launchApplicationWithIdentifierSuspended(kNotes, false);
        clearDeviceTraces();
        // Presses the device's button rather than calling SpringBoard, leaving the route up to the
        // system version.
        springboard::pressHomeButton(device());
        // Exactly one selector is heard per press, the one the case expects.
        EXPECT_EQ(trace, c.selector);
        EXPECT_EQ(deviceTraces(), "home");
        EXPECT_EQ(front(), "none");
    }
}

// While locked, a home press neither unlocks nor changes the front application.
TEST_F(HomeButton, APressOnTheLockScreenLeavesItLockedAndTheFrontApplicationInFront) {
    boot();
    run({"launch com.apple.Maps", "lock"});
    springboard::pressHomeButton(device());
    EXPECT_TRUE(springBoard().sharedInstance<SBLockScreenManager>()->isUILocked());
    // The inspection output still names Maps as the front application.
    EXPECT_EQ(inspect()["springboard"]["frontApplication"], "com.apple.Maps");
}

}  // namespace
}  // namespace springboard_testing
