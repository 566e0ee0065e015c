// Turning the device, and which processes hear of it.
//
// A process hears a turn to an orientation (1 to 4) through its application object
// (UIApplication::deviceOrientationDidChange): its visible windows are asked the private
// autorotation queries and those that agree rotate. An application's interface turns when one
// of its windows agrees; SpringBoard's only on a tablet.
#pragma once

#include <cstdint>

namespace platform {
class Device;
class Process;
}  // namespace platform

namespace springboard {

// The device's orientation becomes `orientation` (0 to 6), for every process (overrides set
// by key-value coding are cleared); for 1 to 4, SpringBoard and then the front application
// turn, over 0.4 s. False, and nothing changes, for any other number.
bool rotateDevice(platform::Device& device, std::int64_t orientation);

// An application (brought to the front), or SpringBoard on a tablet (at boot), turns to the
// device's orientation when it stands in another one and the device's is 1 to 4.
void turnApplicationToDevice(platform::Process& application);
void turnSpringBoardToDevice(platform::Process& springBoard);

}  // namespace springboard
