#include "core/UIOrientation.h"

#include <gtest/gtest.h>

namespace {

// Each position the interface can stand in is one device position and back, the landscape
// names swapped on the way; a device lying flat, or one that cannot tell, has none.
TEST(UIOrientation, DeviceAndInterfaceMeetOnlyWhereTheInterfaceCanStand) {
    struct Case {
        UIDeviceOrientation device;
        UIInterfaceOrientation interface;
    };
    for (const Case& c :
         {Case{UIDeviceOrientationPortrait, UIInterfaceOrientationPortrait},
          Case{UIDeviceOrientationPortraitUpsideDown, UIInterfaceOrientationPortraitUpsideDown},
          Case{UIDeviceOrientationLandscapeLeft, UIInterfaceOrientationLandscapeRight},
          Case{UIDeviceOrientationLandscapeRight, UIInterfaceOrientationLandscapeLeft}}) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(UIInterfaceOrientationForDeviceOrientation(c.device), c.interface);
        EXPECT_EQ(UIDeviceOrientationForInterfaceOrientation(c.interface), c.device);
        EXPECT_TRUE(UIDeviceOrientationIsValidInterfaceOrientation(c.device));
        EXPECT_EQ(static_cast<std::int64_t>(c.device), static_cast<std::int64_t>(c.interface))
            << "the platform's numbers are shared";
    }
    for (const UIDeviceOrientation flat :
         {UIDeviceOrientationUnknown, UIDeviceOrientationFaceUp, UIDeviceOrientationFaceDown,
          static_cast<UIDeviceOrientation>(7)}) {
        SCOPED_TRACE(flat);
        EXPECT_EQ(UIInterfaceOrientationForDeviceOrientation(flat), UIInterfaceOrientationUnknown);
        EXPECT_FALSE(UIDeviceOrientationIsValidInterfaceOrientation(flat));
    }
    EXPECT_EQ(UIDeviceOrientationForInterfaceOrientation(UIInterfaceOrientationUnknown),
              UIDeviceOrientationUnknown);
}

}  // namespace
