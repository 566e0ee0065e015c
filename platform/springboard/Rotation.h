// Turning the device, and which processes hear of it.
//
// A process hears a turn to portrait or landscape through its application object
// (UIApplication::deviceOrientationDidChange): its visible windows are asked the private
// autorotation queries and those that agree rotate. An application's interface turns when one
// of its windows agrees; SpringBoard's only on a tablet.
#pragma once

#include "core/UIOrientation.h"

namespace platform {
class Device;
class Process;
}  // namespace platform

namespace springboard {

// The device's orientation becomes `orientation`, for every process (overrides set by
// key-value coding are cleared); for a position the interface can stand in, SpringBoard and
// then the front application turn, over 0.4 s. False, and nothing changes, for a value that
// names no device orientation.
bool rotateDevice(platform::Device& device, UIDeviceOrientation orientation);

// An application (brought to the front), or SpringBoard on a tablet (at boot), turns to the
// device's orientation when the device stands portrait or landscape and the interface stands
// another way.
void turnApplicationToDevice(platform::Process& application);
void turnSpringBoardToDevice(platform::Process& springBoard);

}  // namespace springboard
