// The app switcher's view controller. The simulated phone never shows the switcher, so
// nothing sends these; they are here as SpringBoard has them, for the system to replace.
#pragma once

#include "runtime/Message.h"
#include "uikit/UIViewController.h"

#include <functional>

class SBDisplayItem;

class SBDeckSwitcherViewController : public UIViewController {
public:
    static constexpr const char* className = "SBDeckSwitcherViewController";
    using Super = UIViewController;

    using Appearance = platform::Message<SBDeckSwitcherViewController, void(bool)>;
    static constexpr Appearance kViewWillAppear{"viewWillAppear:"};
    static constexpr Appearance kViewDidAppear{"viewDidAppear:"};
    static constexpr Appearance kViewDidDisappear{"viewDidDisappear:"};
    static constexpr platform::Message<SBDeckSwitcherViewController,
                                       void(Ref<SBDisplayItem>, Ref<NSObject>, std::function<void()>)>
        kAnimateDismissalToDisplayItemForTransitionRequestWithCompletion{
            "animateDismissalToDisplayItem:forTransitionRequest:withCompletion:"};
    static constexpr platform::Message<SBDeckSwitcherViewController,
                                       void(Ref<SBDisplayItem>, std::int64_t, std::function<void()>)>
        kRemoveDisplayItemForReasonCompletion{"removeDisplayItem:forReason:completion:"};

    static void registerMethods(platform::ObjCClass& cls);
};
