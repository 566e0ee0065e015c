// The lock's step that libraries follow (_setUILocked:), and Darwin notices posted from
// outside SpringBoard reaching its observers on its main queue.
#include "platform/springboard/SpringBoardFixture.h"
#include "support/TestReplacements.h"

#include "device/Phone.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "springboard/SBLockScreenManager.h"

namespace springboard_testing {
namespace {

using LockAndDarwin = SpringBoardFixture;

// Locking twice and unlocking twice yields one _setUILocked: call each way, so a repeated lock or
// unlock adds nothing to the trace. The replacement notes the argument, calls the saved original,
// then notes the state that call left.
TEST_F(LockAndDarwin, LockingAndUnlockingSendSetUILockedWithYesAndNo) {
    boot();
    // Receives the implementation the replacement displaced, so the wrapper can pass each call on
    // to it.
    platform::Slot<SBLockScreenManager, void(bool)> original;
    testing_support::replaceForTest(springBoard().runtime().lookUpClass("SBLockScreenManager"),
                                    SBLockScreenManager::kSetUILocked,
                                    [&](SBLockScreenManager& self, bool locked) {
                                        note(std::string("_setUILocked:") + (locked ? "YES" : "NO"));
                                        original(self, locked);
                                        note(self.isUILocked() ? "locked" : "unlocked");
                                    },
                                    &original);
    run({"lock", "lock", "unlock", "unlock"});
    EXPECT_EQ(trace, "_setUILocked:YES|locked|_setUILocked:NO|unlocked");
}

// Two names are observed, but only the second is posted, along with one name nobody observes.
TEST_F(LockAndDarwin, ANoticePostedFromOutsideReachesSpringBoardOnItsMainQueue) {
    boot();
    for (const char* name : {"com.example.first", "com.example.second"})
        device().darwin().addObserver(springBoard(), name, [this](const std::string& heard) { note(heard); },
                                      platform::SuspensionBehavior::deliverImmediately);
    device().darwin().postNotification("com.example.second");
    device().darwin().postNotification("com.example.other");
    // The trace stays empty while posting, and only runUntilIdle, draining the main queue,
    // delivers the observed name.
    EXPECT_EQ(trace, "") << "delivered on the main queue, not during the post";
    device().runUntilIdle();
    EXPECT_EQ(trace, "com.example.second");
}

}  // namespace
}  // namespace springboard_testing
