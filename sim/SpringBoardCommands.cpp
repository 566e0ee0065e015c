// What a person does to the phone: the lock, alerts, applications, the home button, turning
// the phone, gestures and restarting SpringBoard.
#include "Command.h"
#include "Simulator.h"

#include "activator/LAActivator.h"
#include "device/Phone.h"
#include "device/Touchscreen.h"
#include "runtime/Process.h"
#include "springboard/Rotation.h"
#include "springboard/SBAlertItemsController.h"
#include "springboard/SBHomeHardwareButton.h"
#include "springboard/SBLockScreenManager.h"
#include "springboard/SpringBoard.h"

namespace sim {

namespace {

// The SpringBoard process of the booted device; refused with a ScenarioError before boot.
platform::Process& springBoard(Simulator& simulator, const Command& command) {
    return *simulator.bootedDevice(command.name).springBoard();
}

void unlock(Simulator& simulator, const Command& command, const Words& words) {
    // The line must consist of the command's name alone, as its usage shows.
    command.expectWords(words, 1, 1);
    springBoard(simulator, command).sharedInstance<SBLockScreenManager>()->unlockUIFromSource(0);
}

void lock(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 1, 1);
    // The phone cancels its touches as it locks: a finger held across the lock reaches
    // nothing more, however it moves or lifts.
    simulator.heldFinger(command.name).interruptTouch();
    springBoard(simulator, command).sharedInstance<SBLockScreenManager>()->lockUI();
}

void alert(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 2);
    // The word count is already checked, so only the verb is left to check.
    if (words[1] != "dismiss") throw ScenarioError("usage: " + command.usage);
    // No alert to dismiss is a failure of the phone (status 1), not a malformed line.
    if (!springBoard(simulator, command).sharedInstance<SBAlertItemsController>()->dismissTopAlert())
        throw CommandFailure("no alert is showing");
}

void launch(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 2);
    auto application = springboard::springBoardApplication(simulator.bootedDevice(command.name));
    // Any refusal to launch is reported as the application not being installed.
    if (!application->launchApplicationWithIdentifierSuspended(words[1], false))
        throw CommandFailure("no application " + quoteInput(words[1]) + " is installed");
}

void home(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 1, 1);
    springboard::pressHomeButton(simulator.bootedDevice(command.name));
}

void rotate(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 2);
    // The range is not checked here: rotateDevice refuses an orientation it does not know, so an
    // out-of-range number becomes a malformed line, but only once a device is booted.
    const auto orientation = static_cast<UIDeviceOrientation>(parseInteger(words[1], "the orientation"));
    if (!springboard::rotateDevice(simulator.bootedDevice(command.name), orientation))
        throw ScenarioError("the orientation is a number from 0 to 6");
}

void activator(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 2);
    expectName(words[1], "the event name");
    // With no Activator instance in SpringBoard, the event goes nowhere and the line still
    // succeeds.
    if (auto shared = LAActivator::sharedInstance(springBoard(simulator, command))) shared->sendEvent(words[1]);
}

void respring(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 1, 1);
    springboard::respring(simulator.bootedDevice(command.name));
}

}  // namespace

// Each entry gives the name that execute looks up, the usage and summary that help prints, false
// for the flag beside the handler, and the handler.
std::vector<Command> springBoardCommands() {
    return {
        {"unlock", "unlock", "unlock the user interface", false, unlock},
        {"lock", "lock", "lock the user interface, cancelling the touch of a finger held down", false, lock},
        {"alert", "alert dismiss", "tap the button of the alert on top", false, alert},
        {"launch", "launch BUNDLE", "bring an application to the front (starting it when needed)", false,
         launch},
        {"home", "home", "press the home button, as the device's system version delivers it", false, home},
        {"rotate", "rotate N",
         "turn the device to orientation N (1 portrait, 2 upside down, 3 and 4 landscape, 5 face up, "
         "6 face down, 0 unknown)",
         false, rotate},
        {"activator", "activator EVENT",
         "fire an Activator event (e.g. libactivator.lock.hold.short) at its listener", false, activator},
        {"respring", "respring", "restart SpringBoard, which loads the libraries afresh", false, respring},
    };
}

}  // namespace sim
