/*
 * Keeps the plain screen, registers FullPlayerViewController, and presents or dismisses one on the
 * player actions.
 */
#include "device/apps/NetflixApplication.h"

#include "runtime/Process.h"

namespace apps {

ApplicationKind netflixApplication() {
    ApplicationKind kind = plainApplication();
    kind.registerClasses = [](platform::Runtime& runtime) { runtime.classFor<FullPlayerViewController>(); };
    kind.videoAction = presentedPlayerAction<FullPlayerViewController>;
    return kind;
}

}  // namespace apps
