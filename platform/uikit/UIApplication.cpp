#include "uikit/UIApplication.h"

#include "device/Process.h"
#include "uikit/UIWindow.h"

Ref<UIApplication> UIApplication::sharedApplication(platform::Process& process) {
    return process.sharedApplication();
}

std::vector<Ref<UIWindow>> UIApplication::windows() const { return process().windows(); }

Ref<UIWindow> UIApplication::keyWindow() const { return process().keyWindow(); }
