// SpringBoard's user-interface controller; here only what others ask of it: whether the app
// switcher is on screen (it never is: the simulated phone has no switcher to show).
#pragma once

#include "runtime/Object.h"

class SBUIController : public NSObject {
public:
    static constexpr const char* className = "SBUIController";
    using Super = NSObject;

    bool isAppSwitcherShowing() const { return false; }
};
