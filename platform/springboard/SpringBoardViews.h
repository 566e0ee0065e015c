// The windows SpringBoard draws itself: the home screen with the application icons, the lock
// screen, the alert on top, and the levels of the windows it shows over the applications.
#pragma once

#include "core/UIOrientation.h"
#include "runtime/Object.h"

#include <cstdint>

class SBAlertItem;
class UIView;
class UIWindow;

namespace platform {
class Process;
}

namespace springboard {

inline constexpr double kHomeScreenWindowLevel = -2;
inline constexpr double kLockScreenWindowLevel = 1050;
// Above the applications and the side window (1075), under alerts; hidden by the lock screen.
inline constexpr double kKeyboardWindowLevel = 1080;
inline constexpr double kSwitcherWindowLevel = 1090;
inline constexpr double kBannerWindowLevel = 1095;
inline constexpr double kAlertWindowLevel = 1996;
// The screenshot's white flash covers everything, alerts and the lock screen included.
inline constexpr double kScreenFlashWindowLevel = 2100;

enum class WindowSecurity { normal, secure };

// A window of SpringBoard's own over the whole screen, standing in `orientation`, with
// `content` as its root view (following the window's size). A secure window shows above the
// lock screen. The window is hidden until shown.
Ref<UIWindow> makeSpringBoardWindow(platform::Process& springBoard, double level, const Ref<UIView>& content,
                                    WindowSecurity security = WindowSecurity::normal,
                                    UIInterfaceOrientation orientation = UIInterfaceOrientationPortrait);

// The same, normal and not secure, taking touches only where `content` takes them: a touch
// anywhere else passes to the windows beneath, as it does past the keyboard's keys and a
// banner's card.
Ref<UIWindow> makePassthroughWindow(platform::Process& springBoard, double level, const Ref<UIView>& content,
                                    UIInterfaceOrientation orientation);

Ref<UIWindow> makeHomeScreenWindow(platform::Process& springBoard);
Ref<UIWindow> makeLockScreenWindow(platform::Process& springBoard);
Ref<UIWindow> makeAlertWindow(platform::Process& springBoard, const Ref<SBAlertItem>& alert);

}  // namespace springboard
