/*
 * Assembles a Device that registers the Foundation, UIKit and media classes in a runtime, loads
 * substrate libraries into each process through one loader built over the device's files and log,
 * and hands application start-up to the apps module.
 */
#include "device/Phone.h"

#include "activator/LAActivator.h"
#include "device/apps/SimulatedApplication.h"
#include "foundation/NSNotificationCenter.h"
#include "media/MediaClasses.h"
#include "runtime/Process.h"
#include "springboard/SpringBoard.h"
#include "uikit/UIKitClasses.h"

namespace platform {

Phone::Phone(std::filesystem::path root, DeviceConfig config, const WorldServers* world)
    : Device(std::move(root), std::move(config), world), loader_(files(), log()) {}

// The processes end while the loader is still there.
Phone::~Phone() { endProcesses(); }

void Phone::registerFrameworkClasses(Runtime& runtime) {
    registerFoundationClasses(runtime);
    registerUIKitClasses(runtime);
    registerMediaClasses(runtime);
}

void Phone::loadLibraries(Process& process) {
    // Activator's classes go only into SpringBoard, and before the loader runs, so that libraries
    // linking Activator find its classes already registered.
    if (process.bundleIdentifier() == springboard::kBundleIdentifier) registerActivatorClasses(process.runtime());
    loader_.loadInto(process);
}

Process& Phone::startApplicationProcess(const std::string& bundleIdentifier, const std::string& name) {
    return apps::startApplicationProcess(*this, bundleIdentifier, name);
}

}  // namespace platform
