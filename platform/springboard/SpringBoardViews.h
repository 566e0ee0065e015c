// The windows SpringBoard draws itself: the home screen with the application icons, the lock
// screen, and the alert on top.
#pragma once

#include "runtime/Object.h"

class SBAlertItem;
class UIWindow;

namespace platform {
class Process;
}

namespace springboard {

inline constexpr double kHomeScreenWindowLevel = -2;
inline constexpr double kLockScreenWindowLevel = 1050;
inline constexpr double kAlertWindowLevel = 1996;

Ref<UIWindow> makeHomeScreenWindow(platform::Process& springBoard);
Ref<UIWindow> makeLockScreenWindow(platform::Process& springBoard);
Ref<UIWindow> makeAlertWindow(platform::Process& springBoard, const Ref<SBAlertItem>& alert);

}  // namespace springboard
