// The applications of the simulated phone: each runs in a process of its own, which links
// UIKit (so a library filtered on "com.apple.UIKit" loads into it), and shows one screen of
// its own in a key window at level 0.
#pragma once

#include <string>

namespace platform {
class Device;
class Process;
}  // namespace platform

namespace apps {

// Starts the process (executable: the application's name): the substrate libraries load,
// the application object is sent init and becomes the shared application, and the
// application makes its display.
platform::Process& startApplicationProcess(platform::Device& device,
                                           const std::string& bundleIdentifier,
                                           const std::string& name);

}  // namespace apps
