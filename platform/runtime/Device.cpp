/*
 * Holds one device's file system, network, Darwin notifications and scheduler, along with its
 * processes. The SpringBoard process is kept alone, and application processes are kept in a map
 * keyed by bundle identifier. Calls made off the main thread are recorded under a mutex for later
 * inspection, and optional listeners receive trace events and interface rotations.
 */
#include "runtime/Device.h"

#include "runtime/Process.h"

namespace platform {

Device::Device(std::filesystem::path root, DeviceConfig config, const WorldServers* world)
    : config_(std::move(config)), files_(std::move(root)), network_(world) {
    // Every posted Darwin notification is traced as "darwin <name>".
    darwin_.setPostListener([this](const std::string& name) { trace("darwin " + name); });
}

// Processes are ended here, before the device's own members are destroyed.
Device::~Device() { endProcesses(); }

void Device::endProcesses() {
    // SpringBoard is destroyed before the application processes.
    springBoard_.reset();
    applications_.clear();
}

void Device::checkMainThread(const std::string& what) {
    if (scheduler_.isMainThread()) return;
    // The lock guards the list because these calls come, by definition, from other threads.
    std::lock_guard lock(violationsMutex_);
    mainThreadViolations_.push_back(what);
}

std::vector<std::string> Device::mainThreadViolations() const {
    std::lock_guard lock(violationsMutex_);
    return mainThreadViolations_;
}

void Device::trace(const std::string& event) const {
    if (traceListener_) traceListener_(event);
}

void Device::interfaceDidTurn(Process& process, double duration) const {
    if (interfaceTurnObserver_) interfaceTurnObserver_(process, duration);
}

void Device::setSpringBoard(std::unique_ptr<Process> process) {
    // The old SpringBoard is destroyed before the new one is installed, so the two never exist
    // together.
    springBoard_.reset();
    springBoard_ = std::move(process);
}

Process* Device::applicationProcess(const std::string& bundleIdentifier) const {
    auto it = applications_.find(bundleIdentifier);
    return it == applications_.end() ? nullptr : it->second.get();
}

Process& Device::addApplicationProcess(std::unique_ptr<Process> process) {
    // The key is read before the process is moved into its slot; a second process with the same
    // identifier replaces, and so destroys, the first.
    auto& slot = applications_[process->bundleIdentifier()];
    slot = std::move(process);
    return *slot;
}

void Device::removeApplicationProcess(const std::string& bundleIdentifier) {
    applications_.erase(bundleIdentifier);
}

std::vector<Process*> Device::applicationProcesses() const {
    std::vector<Process*> result;
    for (const auto& [bundle, process] : applications_) result.push_back(process.get());
    return result;
}

}  // namespace platform
