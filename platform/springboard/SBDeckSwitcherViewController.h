// The app switcher: a deck of cards over the whole screen, the home screen's first and then
// one for each application of the switcher model, most recent first, each showing its live
// display scaled down. A double press of the home button shows it; a tap on a card dismisses
// it to that application (or home); a card swiped up removes the application, ending it.
//
// Showing sends the deck's view controller viewWillAppear: YES, puts the window on screen
// (isAppSwitcherShowing answers YES from then on) and sends viewDidAppear: YES. Dismissing
// sends animateDismissalToDisplayItem:forTransitionRequest:withCompletion:, then takes the
// window away (isAppSwitcherShowing: NO) and sends viewDidDisappear: YES.
#pragma once

#include "runtime/Message.h"
#include "springboard/SBAppSwitcherModel.h"
#include "uikit/UIViewController.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class UIWindow;

namespace platform {
class Device;
class Process;
}  // namespace platform

class SBDeckSwitcherViewController : public UIViewController {
public:
    static constexpr const char* className = "SBDeckSwitcherViewController";
    using Super = UIViewController;

    // The platform's own implementations of the three appearance messages do nothing visible.
    using Appearance = platform::Message<SBDeckSwitcherViewController, void(bool)>;
    static constexpr Appearance kViewWillAppear{"viewWillAppear:"};
    static constexpr Appearance kViewDidAppear{"viewDidAppear:"};
    static constexpr Appearance kViewDidDisappear{"viewDidDisappear:"};
    // Brings the item's application to the front (none: goes home), then calls the completion.
    static constexpr platform::Message<SBDeckSwitcherViewController,
                                       void(Ref<SBDisplayItem>, Ref<NSObject>, std::function<void()>)>
        kAnimateDismissalToDisplayItemForTransitionRequestWithCompletion{
            "animateDismissalToDisplayItem:forTransitionRequest:withCompletion:"};
    // Takes the item out of the switcher model and ends its application, then calls the
    // completion.
    static constexpr platform::Message<SBDeckSwitcherViewController,
                                       void(Ref<SBDisplayItem>, std::int64_t, std::function<void()>)>
        kRemoveDisplayItemForReasonCompletion{"removeDisplayItem:forReason:completion:"};
    // The reason of a card swiped away by the user.
    static constexpr std::int64_t kRemovalReasonUserSwipe = 1;

    static void registerMethods(platform::ObjCClass& cls);

    void viewWillAppear(bool animated) { kViewWillAppear(*this, animated); }
    void viewDidAppear(bool animated) { kViewDidAppear(*this, animated); }
    void viewDidDisappear(bool animated) { kViewDidDisappear(*this, animated); }
    void animateDismissalToDisplayItemForTransitionRequestWithCompletion(
        Ref<SBDisplayItem> item, Ref<NSObject> request, std::function<void()> completion) {
        kAnimateDismissalToDisplayItemForTransitionRequestWithCompletion(
            *this, std::move(item), std::move(request), std::move(completion));
    }
    void removeDisplayItemForReasonCompletion(Ref<SBDisplayItem> item, std::int64_t reason,
                                              std::function<void()> completion) {
        kRemoveDisplayItemForReasonCompletion(*this, std::move(item), reason, std::move(completion));
    }

    bool isShowing() const { return window_ != nullptr; }
    // The user's actions; each is false, and nothing happens, when it cannot be done: showing
    // while the switcher shows or the device is locked, dismissing or removing while it does
    // not show, or naming an application that has no card.
    bool show();
    bool dismissTo(const std::optional<std::string>& bundleIdentifier);
    bool remove(const std::string& bundleIdentifier);

private:
    // The model's item for an application, or none.
    Ref<SBDisplayItem> itemFor(const std::string& bundleIdentifier) const;
    void dismissToItem(const Ref<SBDisplayItem>& item);
    void removeItem(const Ref<SBDisplayItem>& item);

    Ref<UIWindow> window_;
};

namespace springboard {

// The deck switcher of the device's SpringBoard: a double press of the home button, a tap on
// a card (none: the home screen's card), a card swiped up. False before boot and as above.
bool showSwitcher(platform::Device& device);
bool dismissSwitcher(platform::Device& device, const std::optional<std::string>& bundleIdentifier);
bool removeFromSwitcher(platform::Device& device, const std::string& bundleIdentifier);

// Whether the switcher is on screen, and the bundle identifiers of its cards after the home
// screen's, in order (the model's, also while the switcher is not showing).
bool isSwitcherShowing(platform::Process& springBoard);
bool isSwitcherShowing(platform::Device& device);
std::vector<std::string> switcherItems(platform::Device& device);

}  // namespace springboard
