/*
 * Creates the library's instance for the process and runs its load steps. First it registers the
 * library's classes and the average-colour category. Then it reads the system major version and
 * registers the Darwin observers, and then it installs SpringBoard's method replacements. The
 * notices object must exist before the hooks, because they are given it. The instance also answers
 * lookups of exported objects and numbers by name.
 */
#include "Overlay.h"

#include "AverageColor.h"
#include "DarwinNotices.h"
#include "RVNContextHostProvider.h"
#include "SpringBoardHooks.h"
#include "SystemVersion.h"
#include "TWActivator.h"
#include "TWAppTray.h"
#include "TWCollectionViewCell.h"
#include "TWGrabber.h"
#include "TWWindow.h"

#include "runtime/Device.h"
#include "runtime/Process.h"

namespace tarnwick {

Overlay::Overlay(platform::Process& process) : process_(process) {}

Overlay::~Overlay() = default;

void Overlay::load() {
    // The library's classes load first.
    platform::Runtime& runtime = process_.runtime();
    runtime.classFor<TWViewController>();
    runtime.classFor<TWWindow>();
    runtime.classFor<TWGrabber>();
    runtime.classFor<TWAppTray>();
    runtime.classFor<TWCollectionViewCell>();
    runtime.classFor<TWActivator>();
    runtime.classFor<RVNContextHostProvider>();
    addAverageColorCategory(runtime);
    TWActivator::load(*this);

    // First static initialiser: the system major version, then the Darwin observers.
    systemMajorVersion = systemMajorVersionFor(process_.device().coreFoundationVersionNumber());
    notices_ = std::make_unique<DarwinNotices>(*this);
    notices_->registerObservers();

    // Second: the method replacements.
    hooks_ = std::make_unique<SpringBoardHooks>(*this, *notices_);
    hooks_->install();

    // Third: the window module takes its own reading by the same rule, into the same value.
    systemMajorVersion = systemMajorVersionFor(process_.device().coreFoundationVersionNumber());
}

Ref<NSObject> Overlay::exportedObject(std::string_view name) const {
    if (name == kSharedWindowExport) return window();
    if (name == kContextHostProviderExport) return contextHostProviderModule.sharedInstance;
    // Any other name gives none, and so does a shared window that no longer exists.
    return nullptr;
}

std::optional<double> Overlay::exportedNumber(std::string_view name) const {
    if (name == kApplicationScaleExport) return windowModule.applicationScale;
    if (name == "systemMajorVersion") return systemMajorVersion;
    return std::nullopt;
}

}  // namespace tarnwick

extern "C" platform::LoadedLibrary* SubstrateLibraryLoad(platform::Process& process) {
    auto overlay = std::make_unique<tarnwick::Overlay>(process);
    overlay->load();
    // Ownership passes to the caller as a raw pointer; the observers and replacements keep
    // references into this instance, so it is not freed here.
    return overlay.release();
}
