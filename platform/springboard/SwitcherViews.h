// The app switcher's window: a dark backdrop over the whole screen and a horizontal deck of
// cards, each with its name above a scaled-down live display: the home screen's card first,
// then one for each application of the switcher model, in the model's order. A tap on a card
// dismisses the switcher to it; an application's card swiped up removes it.
#pragma once

#include "runtime/Object.h"

class UIWindow;

namespace platform {
class Process;
}

namespace springboard {

// A new switcher window, standing in the orientation the screen is seen in, its cards laid out.
Ref<UIWindow> makeSwitcherWindow(platform::Process& springBoard);
// The cards made afresh from the switcher model (after a removal).
void reloadSwitcherCards(const Ref<UIWindow>& switcherWindow);

}  // namespace springboard
