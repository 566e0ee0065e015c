/*
 * Runs SpringBoard's side of application changes, with the replaceable messages landing in private
 * helpers. activateApplication and showHomeScreen keep frontApplication_ as the one front
 * application. Every change of front ends in frontDisplayDidChange: and noteScreenOrientation,
 * which sends the orientation message only when the orientation the screen is seen in differs from
 * the last one sent.
 */
#include "springboard/SpringBoard.h"

#include "core/UIOrientation.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/FBScene.h"
#include "springboard/Rotation.h"
#include "springboard/SBAppSwitcherModel.h"
#include "springboard/SBApplication.h"
#include "springboard/SBDeckSwitcherViewController.h"
#include "springboard/SBLockScreenManager.h"
#include "springboard/SpringBoardViews.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include <utility>

void SpringBoard::registerMethods(platform::ObjCClass& cls) {
    kApplicationDidFinishLaunching.define(
        cls, [](SpringBoard& self, Ref<NSObject>) { self.finishLaunching(); });
    kLaunchApplicationWithIdentifierSuspended.define(
        cls, [](SpringBoard& self, std::optional<std::string> identifier, bool suspended) {
            return self.launch(identifier, suspended);
        });
    kSimulateHomeButtonPressWithCompletion.define(
        cls, [](SpringBoard& self, std::function<void()> completion) { self.homeButtonPressed(completion); });
    kHandleMenuButtonEvent.define(cls, [](SpringBoard& self) { self.homeButtonPressed(nullptr); });
    // These two own implementations do nothing; the messages are sent so a replacement can observe
    // them.
    kFrontDisplayDidChange.define(cls, [](SpringBoard&, Ref<NSObject>) {});
    kNoteInterfaceOrientationChangedDuration.define(cls, [](SpringBoard&, int, double) {});
}

void SpringBoard::finishLaunching() {
    homeScreenWindow_ = springboard::makeHomeScreenWindow(process());
    homeScreenWindow_->setHidden(false);
    // Creates the lock window now, so it exists from launch, hidden or shown by the current lock
    // state.
    process().sharedInstance<SBLockScreenManager>()->lockScreenWindow();
}

bool SpringBoard::launchApplicationWithIdentifierSuspended(std::optional<std::string> identifier,
                                                           bool suspended) {
    // Traced before sending, so a request is traced even when a replacement handles it; no
    // identifier prints "(null)".
    process().device().trace("launch " + identifier.value_or("(null)") + (suspended ? " suspended" : ""));
    return kLaunchApplicationWithIdentifierSuspended(*this, std::move(identifier), suspended);
}

bool SpringBoard::launch(const std::optional<std::string>& identifier, bool suspended) {
    auto controller = process().sharedInstance<SBApplicationController>();
    const Ref<SBApplication> application =
        controller ? controller->applicationWithBundleIdentifier(identifier) : nullptr;
    // NO when there is no controller or the identifier is unknown.
    if (!application) return false;
    // Suspended only starts the process; the application does not come to the front.
    if (suspended) application->startProcess();
    else activateApplication(application);
    return true;
}

bool SpringBoard::activateApplication(const Ref<SBApplication>& application) {
    if (!application) return false;
    // Already in front: YES with no messages.
    if (application == frontApplication_) return true;
    application->startProcess();
    springboard::turnApplicationToDevice(*application->applicationProcess());
    application->willActivate();
    // The old front application is deactivated only after the new one has heard didActivate.
    const Ref<SBApplication> previous = std::exchange(frontApplication_, application);
    if (auto scene = application->mainScene()) scene->setBackgrounded(false);
    if (auto switcher = process().sharedInstance<SBAppSwitcherModel>())
        switcher->addToFront(application->bundleIdentifier());
    application->didActivate();
    if (previous) deactivate(previous);
    frontDisplayDidChange(application);
    // Sends a message only if the orientation now seen differs, e.g. a landscape application over
    // a portrait home screen.
    noteScreenOrientation(UIWindow::kRotationDuration);
    return true;
}

void SpringBoard::deactivate(const Ref<SBApplication>& application) {
    application->willDeactivateForEventsOnly(false);
    if (auto scene = application->mainScene()) scene->setBackgrounded(true);
}

void SpringBoard::_simulateHomeButtonPressWithCompletion(std::function<void()> completion) {
    process().device().trace("home");
    kSimulateHomeButtonPressWithCompletion(*this, std::move(completion));
}

void SpringBoard::_handleMenuButtonEvent() {
    process().device().trace("home");
    kHandleMenuButtonEvent(*this);
}

void SpringBoard::homeButtonPressed(const std::function<void()>& completion) {
    performHomeAction();
    // The completion runs even when the lock screen stopped the home action.
    if (completion) completion();
}

void SpringBoard::performHomeAction() {
    auto lock = process().sharedInstance<SBLockScreenManager>();
    if (lock && lock->isUILocked()) return;
    if (springboard::isSwitcherShowing(process())) springboard::dismissSwitcher(process().device(), std::nullopt);
    else showHomeScreen();
}

void SpringBoard::showHomeScreen() {
    if (!frontApplication_) return;
    // The front is cleared first, then the old front application is deactivated.
    deactivate(std::exchange(frontApplication_, nullptr));
    leftForHomeScreen();
}

void SpringBoard::terminateApplication(const Ref<SBApplication>& application) {
    if (!application || !application->isRunning()) return;
    const bool wasInFront = application == frontApplication_;
    // The front is cleared before the process stops, so orientation and the front query no longer
    // report it.
    if (wasInFront) frontApplication_.reset();
    application->stopProcess();
    if (wasInFront) leftForHomeScreen();
}

void SpringBoard::leftForHomeScreen() {
    frontDisplayDidChange(nullptr);
    noteScreenOrientation(UIWindow::kRotationDuration);
}

UIInterfaceOrientation SpringBoard::activeInterfaceOrientation() const {
    // A front application whose process is not running falls back to SpringBoard's own
    // orientation.
    return frontApplication_ && frontApplication_->isRunning()
               ? frontApplication_->currentInterfaceOrientation()
               : ownInterfaceOrientation();
}

UIInterfaceOrientation SpringBoard::interfaceOrientationForCurrentDeviceOrientation() const {
    return UIInterfaceOrientationForDeviceOrientation(UIDevice::currentDevice(process())->orientation());
}

bool SpringBoard::interfaceTurnsWithDevice(bool) const {
    // The argument is ignored: only the pad idiom turns.
    return UIDevice::currentDevice(process())->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}

void SpringBoard::processInterfaceDidTurn(platform::Process& turned, double duration) {
    // SpringBoard's own turn has no scene to update; for an application, the scene found by its
    // bundle identifier is told, if there is one.
    if (&turned != &process()) {
        auto controller = process().sharedInstance<SBApplicationController>();
        const Ref<SBApplication> application =
            controller ? controller->applicationWithBundleIdentifier(turned.bundleIdentifier()) : nullptr;
        if (auto scene = application ? application->mainScene() : nullptr)
            scene->contextHostManager()->applicationInterfaceDidTurn();
    }
    noteScreenOrientation(duration);
}

void SpringBoard::noteScreenOrientation(double duration) {
    const UIInterfaceOrientation orientation = activeInterfaceOrientation();
    // notedScreenOrientation_ starts as portrait, so the first message goes out at the first
    // non-portrait orientation.
    if (orientation == notedScreenOrientation_) return;
    notedScreenOrientation_ = orientation;
    noteInterfaceOrientationChangedDuration(orientation, duration);
}
