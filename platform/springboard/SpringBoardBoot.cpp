/*
 * Boots and reboots SpringBoard. boot creates the process, hands it to the device, registers the
 * classes its system version has, routes interface turns to the SpringBoard object, and runs
 * UIApplicationMain and then the launch message. respring removes every application process and
 * SpringBoard before booting again.
 */
#include "springboard/SpringBoard.h"

#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/BBServer.h"
#include "springboard/FBScene.h"
#include "springboard/Keyboard.h"
#include "springboard/Rotation.h"
#include "springboard/SBAlertItemsController.h"
#include "springboard/SBAppSwitcherModel.h"
#include "springboard/SBApplication.h"
#include "springboard/SBDeckSwitcherViewController.h"
#include "springboard/SBHomeHardwareButton.h"
#include "springboard/SBLockScreenManager.h"
#include "springboard/SBScreenshotManager.h"
#include "springboard/SBUIController.h"

namespace springboard {

namespace {

void registerSpringBoardClasses(platform::Runtime& runtime, double coreFoundationVersion) {
    runtime.classFor<SpringBoard>();
    platform::ObjCClass& controller = runtime.classFor<SBApplicationController>();
    // CoreFoundation below 1348 gets the display-identifier query; from 1348 the home-button class
    // and SBScreenshotManager are registered, and SBScreenShotter is used before that.
    if (coreFoundationVersion < 1348.0) SBApplicationController::registerDisplayIdentifierQuery(controller);
    runtime.classFor<SBApplication>();
    runtime.classFor<SBApplicationIcon>();
    runtime.classFor<SBLockScreenManager>();
    runtime.classFor<SBUserNotificationAlert>();
    runtime.classFor<SBAlertItemsController>();
    runtime.classFor<SBAppSwitcherModel>();
    runtime.classFor<SBDisplayItem>();
    runtime.classFor<SBUIController>();
    runtime.classFor<SBDeckSwitcherViewController>();
    if (hasHomeHardwareButton(coreFoundationVersion)) runtime.classFor<SBHomeHardwareButton>();
    if (hasScreenshotManager(coreFoundationVersion)) runtime.classFor<SBScreenshotManager>();
    else runtime.classFor<SBScreenShotter>();
    runtime.classFor<SBKeyboardController>();
    runtime.classFor<BBServer>();
    runtime.classFor<BBBulletin>();
    runtime.classFor<FBScene>();
    runtime.classFor<FBSMutableSceneSettings>();
    runtime.classFor<FBSceneHostManager>();
    runtime.classFor<FBSceneHostWrapperView>();
}

}  // namespace

Ref<SpringBoard> springBoardApplication(platform::Device& device) {
    platform::Process* process = device.springBoard();
    return process ? std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(*process)) : nullptr;
}

platform::Process& boot(platform::Device& device) {
    auto process = std::make_unique<platform::Process>(
        device, kBundleIdentifier, "SpringBoard",
        std::vector<std::string>{kBundleIdentifier, "com.apple.UIKit", "com.apple.Foundation",
                                 "com.apple.CoreFoundation"});
    platform::Process& springBoard = *process;
    // The reference stays valid after the move because the device now owns the same object.
    // Setting it first lets device.springBoard() find this process during the rest of boot.
    device.setSpringBoard(std::move(process));
    registerSpringBoardClasses(springBoard.runtime(), device.coreFoundationVersionNumber());
    // Set on every boot; the observer looks up the SpringBoard object on each turn and does
    // nothing while there is none.
    device.setInterfaceTurnObserver([&device](platform::Process& turned, double duration) {
        if (auto application = springBoardApplication(device))
            application->processInterfaceDidTurn(turned, duration);
    });
    platform::UIApplicationMain(springBoard, springBoard.make<SpringBoard>());
    if (auto application = springBoardApplication(device)) {
        // The application object is its own argument to applicationDidFinishLaunching:.
        application->applicationDidFinishLaunching(application);
        turnSpringBoardToDevice(springBoard);
    }
    return springBoard;
}

platform::Process& respring(platform::Device& device) {
    for (platform::Process* application : device.applicationProcesses()) {
        const std::string bundleIdentifier = application->bundleIdentifier();
        device.removeApplicationProcess(bundleIdentifier);
    }
    // SpringBoard's process ends after its applications are gone, and boot then makes a fresh one.
    device.setSpringBoard(nullptr);
    return boot(device);
}

}  // namespace springboard
