#include "runtime/Process.h"

#include "runtime/Device.h"

namespace platform {

Process::Process(Device& device, std::string bundleIdentifier, std::string executableName,
                 std::vector<std::string> linkedBundles)
    : device_(device),
      bundleIdentifier_(std::move(bundleIdentifier)),
      executableName_(std::move(executableName)),
      linkedBundles_(std::move(linkedBundles)),
      runtime_(*this),
      mainQueue_(device.scheduler(), this) {
    device.registerFrameworkClasses(runtime_);
}

Process::~Process() {
    device_.scheduler().cancelAll(this);
    device_.darwin().removeObservers(*this);
    device_.distributedCenter().removeObservers(*this);
    libraries_.clear();
    // A framework's record may hold the last reference to objects whose going reaches back
    // into the process: each goes on its own, the last made first.
    while (!frameworkStates_.empty()) {
        const std::shared_ptr<void> state = std::move(frameworkStates_.back().second);
        frameworkStates_.pop_back();
    }
}

void Process::addLibrary(std::unique_ptr<LoadedLibrary> library) {
    libraries_.push_back(std::move(library));
}

const LoadedLibrary* Process::library(std::string_view name) const {
    for (const auto& library : libraries_)
        if (library->name() == name) return library.get();
    return nullptr;
}

}  // namespace platform
