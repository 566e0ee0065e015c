/*
 * Boots the simulator and checks that the inspector reports a side-window object.
 */
#include "support/DeviceFixture.h"

namespace {

using BootSmoke = testing_support::DeviceFixture;

TEST_F(BootSmoke, BootsWithTheSideWindow) {
    run("boot");
    EXPECT_TRUE(inspect()["window"].is_object());
}

}  // namespace
