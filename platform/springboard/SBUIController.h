// SpringBoard's user-interface controller; here only what others ask of it: whether the app
// switcher is on screen.
#pragma once

#include "runtime/Object.h"

class SBUIController : public NSObject {
public:
    static constexpr const char* className = "SBUIController";
    using Super = NSObject;

    bool isAppSwitcherShowing() const;
};
