#include "springboard/apps/ApplicationKind.h"

#include "device/Process.h"
#include "springboard/apps/AppScreenView.h"

namespace springboard {

ApplicationKind plainApplication() {
    return {[](platform::Runtime&) {},
            [](platform::Process& process, const std::string& name) -> Ref<UIViewController> {
                return process.make<AppViewController>(name);
            }};
}

ApplicationKind applicationKind(const std::string&) { return plainApplication(); }

}  // namespace springboard
