#include "springboard/Rotation.h"

#include "device/Device.h"
#include "device/Process.h"
#include "springboard/SBApplication.h"
#include "springboard/ScreenComposition.h"
#include "springboard/SpringBoard.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include <vector>

namespace springboard {

namespace {

enum class InterfaceTurn { whenAWindowAgrees, onTabletOnly };

bool isInterfaceOrientation(std::int64_t orientation) { return orientation >= 1 && orientation <= 4; }

bool isTablet(platform::Process& process) {
    return UIDevice::currentDevice(process)->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}

void turnInterface(platform::Process& process, std::int64_t orientation, InterfaceTurn rule) {
    std::vector<Ref<UIWindow>> agreeing;
    for (const Ref<UIWindow>& window : process.windows())
        if (!window->layer().hidden && window->agreesToRotateTo(orientation)) agreeing.push_back(window);
    const bool interfaceTurns =
        rule == InterfaceTurn::onTabletOnly ? isTablet(process) : !agreeing.empty();
    if (interfaceTurns)
        if (auto application = process.sharedApplication())
            application->setStatusBarOrientation(orientation, UIWindow::kRotationDuration);
    for (const Ref<UIWindow>& window : agreeing)
        if (window->interfaceOrientation() != orientation)
            window->rotateToInterfaceOrientation(orientation, UIWindow::kRotationDuration);
}

void turnToDevice(platform::Process& process, InterfaceTurn rule) {
    const std::int64_t orientation = process.device().orientation();
    auto application = process.sharedApplication();
    if (application && isInterfaceOrientation(orientation) &&
        application->ownInterfaceOrientation() != orientation)
        turnInterface(process, orientation, rule);
}

}  // namespace

void turnApplicationToDevice(platform::Process& application) {
    turnToDevice(application, InterfaceTurn::whenAWindowAgrees);
}

void turnSpringBoardToDevice(platform::Process& springBoard) {
    if (isTablet(springBoard)) turnToDevice(springBoard, InterfaceTurn::onTabletOnly);
}

bool rotateDevice(platform::Device& device, std::int64_t orientation) {
    if (orientation < 0 || orientation > 6) return false;
    device.setOrientation(orientation);
    std::vector<platform::Process*> processes = device.applicationProcesses();
    if (device.springBoard()) processes.push_back(device.springBoard());
    for (platform::Process* process : processes) UIDevice::currentDevice(*process)->clearOrientationOverride();
    if (!isInterfaceOrientation(orientation) || !device.springBoard()) return true;
    turnInterface(*device.springBoard(), orientation, InterfaceTurn::onTabletOnly);
    const Ref<SpringBoard> springBoard = springBoardApplication(device);
    const Ref<SBApplication> front = springBoard ? springBoard->_accessibilityFrontMostApplication() : nullptr;
    if (platform::Process* application = front ? front->applicationProcess() : nullptr)
        turnInterface(*application, orientation, InterfaceTurn::whenAWindowAgrees);
    return true;
}

}  // namespace springboard
