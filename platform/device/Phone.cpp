#include "device/Phone.h"

#include "activator/LAActivator.h"
#include "device/apps/SimulatedApplication.h"
#include "foundation/NSNotificationCenter.h"
#include "media/MediaClasses.h"
#include "runtime/Process.h"
#include "springboard/SpringBoard.h"
#include "uikit/UIKitClasses.h"

namespace platform {

Phone::Phone(std::filesystem::path root, DeviceConfig config)
    : Device(std::move(root), std::move(config)),
      loader_(files(), log()),
      backend_(files().resolve(EmbeddedServer::kStorePath)) {
    network().route(EmbeddedServer::kHostName, [this] { return backend_.port(); });
    if (std::string failure; !backend_.start(&failure)) log().write(3, "Embedded backend: " + failure);
}

// The processes end while the server and the loader are still there.
Phone::~Phone() { endProcesses(); }

void Phone::registerFrameworkClasses(Runtime& runtime) {
    registerFoundationClasses(runtime);
    registerUIKitClasses(runtime);
    registerMediaClasses(runtime);
}

void Phone::loadLibraries(Process& process) {
    if (process.bundleIdentifier() == springboard::kBundleIdentifier) registerActivatorClasses(process.runtime());
    loader_.loadInto(process);
}

Process& Phone::startApplicationProcess(const std::string& bundleIdentifier, const std::string& name) {
    return apps::startApplicationProcess(*this, bundleIdentifier, name);
}

}  // namespace platform
