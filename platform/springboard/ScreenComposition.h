// What the screen shows and in which orientation it is seen.
#pragma once

#include "core/UIOrientation.h"
#include "runtime/Object.h"

#include <vector>

#include <cairo.h>

class UIWindow;

namespace platform {
class Device;
class Process;
}  // namespace platform

namespace springboard {

// A process's windows that are shown, by level, lowest first (equal levels in the order the
// windows were made).
std::vector<Ref<UIWindow>> visibleWindows(platform::Process& process);

// What the screen shows, bottom to top: the front application's windows in place of the
// home screen and then SpringBoard's windows of level 0 and above, or, with no application
// in front, all of SpringBoard's windows; while locked, the lock screen covers every window
// below it and every window that is not secure.
std::vector<Ref<UIWindow>> screenWindows(platform::Device& device);

// The interface orientation the screen is seen in: the front application's, else
// SpringBoard's own.
UIInterfaceOrientation screenOrientation(platform::Device& device);

// An application's live display: its shown windows, drawn in the coordinates of its screen as
// its interface orientation sees it. Nothing when it has no application object.
void drawApplicationDisplay(cairo_t* context, platform::Process& application);

}  // namespace springboard
