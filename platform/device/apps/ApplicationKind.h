// What kind of application a bundle identifier names: the classes of its own that its
// process contains (a video application's players, the Settings application's pages), the
// first screen it shows and what a person can do to its own video player.
#pragma once

#include "runtime/Object.h"

#include <functional>
#include <string>

class UIViewController;

namespace platform {
class Process;
class Runtime;
}  // namespace platform

namespace apps {

struct ApplicationKind {
    // Registered in the application's runtime before the substrate libraries load into it.
    std::function<void(platform::Runtime&)> registerClasses;
    // The root view controller of its key window.
    std::function<Ref<UIViewController>(platform::Process&, const std::string& name)> makeRootViewController;
    // An action on the application's own video player (VideoActions.h), given the root view
    // controller; false when it has no player for that action.
    std::function<bool(UIViewController& screen, const std::string& action)> videoAction;
};

// A plain application: no classes of its own, the screen every simulated application
// shows (its colour, name and orientation), and no video player of its own.
ApplicationKind plainApplication();

ApplicationKind applicationKind(const std::string& bundleIdentifier);

}  // namespace apps
