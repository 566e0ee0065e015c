// A simulated process: SpringBoard, an application or the Settings application. Every object
// belongs to one. Each has its own object runtime, main queue, shared instances and loaded
// libraries, and what the frameworks above keep for it (UIKit's application object and
// windows); all of them share the device's clock, files, log and notification centres.
#pragma once

#include "core/FileSystem.h"
#include "core/Scheduler.h"
#include "runtime/LoadedLibrary.h"
#include "runtime/Runtime.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

class Device;

class Process {
public:
    // The frameworks every process links register their classes first (Device).
    Process(Device& device, std::string bundleIdentifier, std::string executableName,
            std::vector<std::string> linkedBundles);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    Device& device() const { return device_; }
    const std::string& bundleIdentifier() const { return bundleIdentifier_; }
    const std::string& executableName() const { return executableName_; }
    // The process's own bundle and the frameworks it links: what a substrate filter matches.
    const std::vector<std::string>& linkedBundles() const { return linkedBundles_; }

    Runtime& runtime() { return runtime_; }
    MainQueue& mainQueue() { return mainQueue_; }
    // NSHomeDirectory(): every process runs as the mobile user.
    std::string homeDirectory() const { return kMobileHome; }

    // alloc: a new object of T bound to this process and to T's runtime class.
    template <class T, class... A> Ref<T> make(A&&... args) {
        auto object = std::make_shared<T>(std::forward<A>(args)...);
        object->isa_ = &runtime_.classFor<T>();
        static_cast<NSObject&>(*object).awakeInProcess();
        return object;
    }

    // +sharedInstance of a class looked up by name: none when this process lacks the class.
    template <class T> Ref<T> sharedInstance() {
        if (!runtime_.lookUpClass(T::className)) return nullptr;
        Ref<NSObject>& instance = singletons_[T::className];
        if (!instance) instance = make<T>();
        return std::static_pointer_cast<T>(instance);
    }

    // What a framework keeps for the process beside its objects, made empty on first use.
    // The frameworks' records go when the process ends, after the libraries' instances and
    // before the shared instances.
    template <class T> T& frameworkState() const {
        for (const auto& [type, state] : frameworkStates_)
            if (type == typeid(T)) return *static_cast<T*>(state.get());
        auto state = std::make_shared<T>();
        frameworkStates_.emplace_back(typeid(T), state);
        return *state;
    }

    void addLibrary(std::unique_ptr<LoadedLibrary> library);
    const LoadedLibrary* library(std::string_view name) const;

private:
    Device& device_;
    std::string bundleIdentifier_;
    std::string executableName_;
    std::vector<std::string> linkedBundles_;
    Runtime runtime_;
    MainQueue mainQueue_;
    std::map<std::string, Ref<NSObject>, std::less<>> singletons_;
    mutable std::vector<std::pair<std::type_index, std::shared_ptr<void>>> frameworkStates_;
    // Last member: a library's instance goes first when the process ends, before the objects
    // and the runtime whose methods it replaced.
    std::vector<std::unique_ptr<LoadedLibrary>> libraries_;
};

}  // namespace platform
