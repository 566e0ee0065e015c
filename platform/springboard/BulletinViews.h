// How SpringBoard draws a bulletin: a rounded card with the application's icon and name, the
// title and the message, as a banner at the top of the screen or as a row of the lock
// screen's list. The title and the message break into lines as a text view's text does (at
// line feeds, with tabs as spaces between words, and where a line would grow too wide), and
// the card grows to hold them.
#pragma once

#include "runtime/Object.h"

class BBBulletin;
class UIView;
class UIWindow;

namespace platform {
class Process;
}

namespace springboard {

// A card with one line of title and one of message.
inline constexpr double kBulletinHeight = 80;

// A window over the screen (as it is seen now) with the banner at its top; touches off the
// banner's card pass through it to the windows beneath.
Ref<UIWindow> makeBannerWindow(platform::Process& springBoard, const Ref<BBBulletin>& bulletin);

// The lock screen's list of the bulletins that arrived while locked, newest at the top, read
// from the lock screen manager at every drawing.
Ref<UIView> makeLockScreenBulletinList(platform::Process& springBoard);

}  // namespace springboard
