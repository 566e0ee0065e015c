/*
 * Implements a simulated process's lifetime and its window and library lists. Construction
 * registers the UIKit and media classes in the process's own runtime. Destruction first detaches
 * the process from the device's scheduler and shared notification centers, then releases its
 * libraries. Windows are held weakly, so each read filters the list down to the live ones.
 */
#include "device/Process.h"

#include "device/Device.h"
#include "media/MediaClasses.h"
#include "uikit/UIKitClasses.h"
#include "uikit/UIWindow.h"

namespace platform {

Process::Process(Device& device, std::string bundleIdentifier, std::string executableName,
                 std::vector<std::string> linkedBundles)
    : device_(device),
      bundleIdentifier_(std::move(bundleIdentifier)),
      executableName_(std::move(executableName)),
      linkedBundles_(std::move(linkedBundles)),
      runtime_(*this),
      mainQueue_(device.scheduler(), this),
      defaultCenter_(*this) {
    registerUIKitClasses(runtime_);
    registerMediaClasses(runtime_);
}

Process::~Process() {
    // Drops work still queued for this process so that nothing scheduled later runs against it.
    device_.scheduler().cancelAll(this);
    device_.darwin().removeObservers(*this);
    device_.distributedCenter().removeObservers(*this);
    // Clearing here releases library instances while every other member is still alive.
    libraries_.clear();
}

void Process::registerWindow(const Ref<UIWindow>& window) {
    // Compares identity; an expired entry locks to null and never matches, so a window already
    // listed is not added twice.
    for (const auto& known : windows_)
        if (known.lock() == window) return;
    windows_.push_back(window);
}

std::vector<Ref<UIWindow>> Process::windows() const {
    std::vector<Ref<UIWindow>> live;
    for (const auto& window : windows_)
        if (auto strong = window.lock()) live.push_back(std::move(strong));
    return live;
}

void Process::addLibrary(std::unique_ptr<LoadedLibrary> library) {
    libraries_.push_back(std::move(library));
}

const LoadedLibrary* Process::library(std::string_view name) const {
    // The first library with the name wins; null when none has it.
    for (const auto& library : libraries_)
        if (library->name() == name) return library.get();
    return nullptr;
}

}  // namespace platform
