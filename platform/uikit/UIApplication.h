// The application object of a process (UIApplication sharedApplication). SpringBoard's own
// application object derives from it.
#pragma once

#include "uikit/UIView.h"

#include <cstdint>
#include <vector>

class UIWindow;

class UIApplication : public UIResponder {
public:
    static constexpr const char* className = "UIApplication";
    using Super = UIResponder;

    static Ref<UIApplication> sharedApplication(platform::Process& process);

    std::vector<Ref<UIWindow>> windows() const;
    Ref<UIWindow> keyWindow() const;

    // The orientation the process's interface stands in.
    std::int64_t statusBarOrientation() const { return interfaceOrientation_; }
    void setStatusBarOrientation(std::int64_t orientation) { interfaceOrientation_ = orientation; }

private:
    std::int64_t interfaceOrientation_ = 1;
};
