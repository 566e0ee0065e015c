// What kind of application a bundle identifier names: the classes of its own that its
// process contains (a video application's players, the Settings application's pages) and the
// first screen it shows.
#pragma once

#include "runtime/Object.h"

#include <functional>
#include <string>

class UIViewController;

namespace platform {
class Process;
class Runtime;
}  // namespace platform

namespace springboard {

struct ApplicationKind {
    // Registered in the application's runtime before the substrate libraries load into it.
    std::function<void(platform::Runtime&)> registerClasses;
    // The root view controller of its key window.
    std::function<Ref<UIViewController>(platform::Process&, const std::string& name)> makeRootViewController;
};

// A plain application: no classes of its own, and the screen every simulated application
// shows (its colour, name and orientation).
ApplicationKind plainApplication();

ApplicationKind applicationKind(const std::string& bundleIdentifier);

}  // namespace springboard
