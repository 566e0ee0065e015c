// The kernel calls a library makes: the hardware model through sysctl, and killall through
// posix_spawn, which restarts the user interface after the caller has gone on.
#include "support/DeviceFixture.h"

#include "device/Kernel.h"
#include "device/Phone.h"
#include "uikit/UIApplication.h"

#include <cerrno>

namespace {

using Kernel = testing_support::DeviceFixture;

TEST_F(Kernel, SysctlAnswersTheHardwareModelWhenTheBufferHoldsIt) {
    run("boot");
    const int machine[] = {platform::CTL_HW, platform::HW_MACHINE};
    char buffer[16] = {};
    std::size_t length = sizeof buffer;
    ASSERT_EQ(platform::sysctl(springBoard(), machine, 2, buffer, &length, nullptr, 0), 0);
    EXPECT_STREQ(buffer, "iPhone9,3");
    EXPECT_EQ(length, 10u);

    length = 9;
    EXPECT_EQ(platform::sysctl(springBoard(), machine, 2, buffer, &length, nullptr, 0), -1);
    EXPECT_EQ(errno, ENOMEM);
    const int other[] = {platform::CTL_HW, 2};
    EXPECT_EQ(platform::sysctl(springBoard(), other, 2, buffer, &length, nullptr, 0), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(Kernel, KillingBackboarddRestartsTheUserInterfaceOnceTheCallerHasGoneOn) {
    run({"boot", "launch com.apple.mobilesafari"});
    const WeakRef<UIApplication> board = UIApplication::sharedApplication(springBoard());
    char program[] = "killall", target[] = "backboardd";
    char* const arguments[] = {program, target, nullptr};
    pid_t pid = 0;

    EXPECT_EQ(platform::posix_spawn(*device().applicationProcess("com.apple.mobilesafari"), &pid, "/usr/bin/killall",
                                    nullptr, nullptr, arguments, nullptr),
              0);
    EXPECT_NE(pid, 0);
    EXPECT_FALSE(board.expired()) << "nothing ends before the caller returns";

    device().runUntilIdle();
    EXPECT_TRUE(board.expired());
    EXPECT_TRUE(device().applicationProcesses().empty());
}

TEST_F(Kernel, SpawningAProgramTheDeviceLacksFails) {
    run("boot");
    char program[] = "ls";
    char* const arguments[] = {program, nullptr};
    EXPECT_EQ(platform::posix_spawn(springBoard(), nullptr, "/bin/ls", nullptr, nullptr, arguments, nullptr), ENOENT);
    EXPECT_EQ(platform::posix_spawn(springBoard(), nullptr, "/usr/bin/killall", nullptr, nullptr, nullptr, nullptr), EINVAL);
}

}  // namespace
