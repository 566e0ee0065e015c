/*
 * YouTube kind: registers its root navigation controller and full-screen video controller, makes
 * the first its screen, and presents or dismisses the second on the player actions.
 */
#include "device/apps/YouTubeApplication.h"

#include "runtime/Process.h"

namespace apps {

ApplicationKind youTubeApplication() {
    return {[](platform::Runtime& runtime) {
                runtime.classFor<YTRootNavigationController>();
                runtime.classFor<YTFullscreenVideoViewController>();
            },
            [](platform::Process& process, const std::string& name) -> Ref<UIViewController> {
                return process.make<YTRootNavigationController>(name);
            },
            presentedPlayerAction<YTFullscreenVideoViewController>};
}

}  // namespace apps
