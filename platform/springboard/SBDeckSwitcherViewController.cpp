/*
 * Holds the deck switcher's controller and the springboard helpers that drive it. show, dismissTo
 * and remove check the state first, then send messages. The registered implementations of those
 * messages do the work through SpringBoard (activate, go home, terminate) and the switcher model.
 * window_ alone marks the switcher as showing. The free functions find the controller in
 * SpringBoard's process and return false before boot.
 */
#include "springboard/SBDeckSwitcherViewController.h"

#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/SBAppSwitcherModel.h"
#include "springboard/SBApplication.h"
#include "springboard/SBLockScreenManager.h"
#include "springboard/SpringBoard.h"
#include "springboard/SwitcherViews.h"
#include "uikit/UIWindow.h"

namespace {

void callCompletion(const std::function<void()>& completion) {
    if (completion) completion();
}

Ref<SpringBoard> springBoardOf(platform::Process& process) {
    // Null when the process's shared application is not a SpringBoard.
    return std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(process));
}

Ref<SBApplication> applicationFor(platform::Process& process, const Ref<SBDisplayItem>& item) {
    auto controller = process.sharedInstance<SBApplicationController>();
    // The item's display identifier is looked up as a bundle identifier; a null item or a missing
    // controller gives null.
    return item && controller ? controller->applicationWithBundleIdentifier(item->displayIdentifier()) : nullptr;
}

}  // namespace

void SBDeckSwitcherViewController::registerMethods(platform::ObjCClass& cls) {
    // All three appearance messages get empty default implementations.
    for (const Appearance* message : {&kViewWillAppear, &kViewDidAppear, &kViewDidDisappear})
        message->define(cls, [](SBDeckSwitcherViewController&, bool) {});
    kAnimateDismissalToDisplayItemForTransitionRequestWithCompletion.define(
        cls, [](SBDeckSwitcherViewController& self, Ref<SBDisplayItem> item, Ref<NSObject>,
                std::function<void()> completion) {
            self.dismissToItem(item);
            callCompletion(completion);
        });
    kRemoveDisplayItemForReasonCompletion.define(
        cls, [](SBDeckSwitcherViewController& self, Ref<SBDisplayItem> item, std::int64_t,
                std::function<void()> completion) {
            self.removeItem(item);
            callCompletion(completion);
        });
}

Ref<SBDisplayItem> SBDeckSwitcherViewController::itemFor(const std::string& bundleIdentifier) const {
    auto model = process().sharedInstance<SBAppSwitcherModel>();
    if (!model) return nullptr;
    for (const Ref<SBDisplayItem>& item : model->mainSwitcherDisplayItems())
        if (item->displayIdentifier() == bundleIdentifier) return item;
    return nullptr;
}

void SBDeckSwitcherViewController::dismissToItem(const Ref<SBDisplayItem>& item) {
    const Ref<SpringBoard> board = springBoardOf(process());
    if (!board) return;
    // A null item stands for the home screen's card.
    if (item) board->activateApplication(applicationFor(process(), item));
    else board->showHomeScreen();
}

void SBDeckSwitcherViewController::removeItem(const Ref<SBDisplayItem>& item) {
    if (!item) return;
    // The card leaves the model before SpringBoard is asked to terminate the application.
    if (auto model = process().sharedInstance<SBAppSwitcherModel>())
        model->removeDisplayItem(item->displayIdentifier());
    if (const Ref<SpringBoard> board = springBoardOf(process()))
        board->terminateApplication(applicationFor(process(), item));
}

bool SBDeckSwitcherViewController::show() {
    auto lock = process().sharedInstance<SBLockScreenManager>();
    // Refuses before any message is sent, so a refused show leaves no window and calls no
    // appearance method.
    if (isShowing() || (lock && lock->isUILocked())) return false;
    // The order is viewWillAppear:, then the window is put on screen, then viewDidAppear:, so
    // isShowing is true only between the two messages.
    viewWillAppear(true);
    window_ = springboard::makeSwitcherWindow(process());
    window_->setHidden(false);
    viewDidAppear(true);
    return true;
}

bool SBDeckSwitcherViewController::dismissTo(const std::optional<std::string>& bundleIdentifier) {
    // A named identifier without a card fails. No identifier dismisses to the home screen.
    const Ref<SBDisplayItem> item = bundleIdentifier ? itemFor(*bundleIdentifier) : nullptr;
    if (!isShowing() || (bundleIdentifier && !item)) return false;
    platform::Device& device = process().device();
    // The dismissal message is sent while window_ is still set, so isShowing stays true while its
    // implementation runs.
    animateDismissalToDisplayItemForTransitionRequestWithCompletion(
        item, nullptr, [&device] { device.trace("switcher dismissed"); });
    if (window_) window_->setHidden(true);
    window_.reset();
    viewDidDisappear(true);
    return true;
}

bool SBDeckSwitcherViewController::remove(const std::string& bundleIdentifier) {
    const Ref<SBDisplayItem> item = itemFor(bundleIdentifier);
    if (!isShowing() || !item) return false;
    platform::Device& device = process().device();
    // This path always passes the user-swipe reason, and the completion only traces.
    removeDisplayItemForReasonCompletion(item, kRemovalReasonUserSwipe, [&device, bundleIdentifier] {
        device.trace("switcher removed " + bundleIdentifier);
    });
    // The window's cards are reloaded after the message has changed the model.
    springboard::reloadSwitcherCards(window_);
    return true;
}

namespace springboard {

namespace {
Ref<SBDeckSwitcherViewController> deck(platform::Device& device) {
    platform::Process* springBoard = device.springBoard();
    return springBoard ? springBoard->sharedInstance<SBDeckSwitcherViewController>() : nullptr;
}
}  // namespace

bool showSwitcher(platform::Device& device) {
    auto controller = deck(device);
    return controller && controller->show();
}

bool dismissSwitcher(platform::Device& device, const std::optional<std::string>& bundleIdentifier) {
    auto controller = deck(device);
    return controller && controller->dismissTo(bundleIdentifier);
}

bool removeFromSwitcher(platform::Device& device, const std::string& bundleIdentifier) {
    auto controller = deck(device);
    return controller && controller->remove(bundleIdentifier);
}

bool isSwitcherShowing(platform::Process& springBoard) {
    auto controller = springBoard.sharedInstance<SBDeckSwitcherViewController>();
    return controller && controller->isShowing();
}

bool isSwitcherShowing(platform::Device& device) {
    // False before boot.
    return device.springBoard() && isSwitcherShowing(*device.springBoard());
}

// Returns an empty list before boot or without a model.
std::vector<std::string> switcherItems(platform::Device& device) {
    std::vector<std::string> items;
    platform::Process* springBoard = device.springBoard();
    auto model = springBoard ? springBoard->sharedInstance<SBAppSwitcherModel>() : nullptr;
    if (model)
        for (const Ref<SBDisplayItem>& item : model->mainSwitcherDisplayItems())
            items.push_back(item->displayIdentifier());
    return items;
}

}  // namespace springboard
