// Restarting SpringBoard: a fresh process, locked, with the libraries loaded afresh; the
// applications end with it and the device's files stay.
#include "platform/springboard/SpringBoardFixture.h"

#include "device/Phone.h"
#include "runtime/Process.h"
#include "springboard/SBLockScreenManager.h"

#include <fstream>

namespace springboard_testing {
namespace {

using Respring = SpringBoardFixture;

// Sets up state the respring must wipe (two launched applications, a pending main-queue block and
// a Darwin observer) and a file it must keep, then checks each afterwards.
TEST_F(Respring, StartsAFreshLockedSpringBoardAndEndsTheApplicationsButKeepsTheFiles) {
    boot();
    board()->launchApplicationWithIdentifierSuspended(kSafari, false);
    board()->launchApplicationWithIdentifierSuspended(kNotes, true);
    writeFile("/var/mobile/Documents/kept.txt", "kept");
    // A weak reference, so its expiry shows the old SpringBoard object was destroyed with its
    // process rather than kept alive by this test.
    const WeakRef<SpringBoard> oldBoard = board();
    bool oldWorkRan = false;
    springBoard().mainQueue().after(1, [&] { oldWorkRan = true; });
    int darwinDeliveries = 0;
    device().darwin().addObserver(springBoard(), "com.example.ping",
                                  [&](const std::string&) { ++darwinDeliveries; },
                                  platform::SuspensionBehavior::deliverImmediately);

    // respring returns the new process, which the fixture's springBoard() must now name.
    platform::Process& after = springboard::respring(device());
    EXPECT_EQ(&after, &springBoard());
    EXPECT_TRUE(oldBoard.expired()) << "the old process's objects went with it";
    EXPECT_TRUE(springBoard().sharedInstance<SBLockScreenManager>()->isUILocked());
    EXPECT_TRUE(device().applicationProcesses().empty());
    EXPECT_EQ(front(), "none");
    EXPECT_FALSE(application(kSafari)->isRunning());
    EXPECT_NE(springBoard().library("Tarnwick10"), nullptr);
    EXPECT_NE(board()->homeScreenWindow(), nullptr);

    device().darwin().postNotification("com.example.ping");
    // Advancing past the one-second delay shows that neither the old process's queued block nor
    // its Darwin observer survived the restart.
    device().advance(2);
    EXPECT_FALSE(oldWorkRan);
    EXPECT_EQ(darwinDeliveries, 0);
    // The file is read back on the host through hostPath to show the device's files outlived the
    // process.
    std::ifstream kept(hostPath("/var/mobile/Documents/kept.txt"));
    std::string contents;
    kept >> contents;
    EXPECT_EQ(contents, "kept");
}

}  // namespace
}  // namespace springboard_testing
