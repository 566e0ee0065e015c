// A simulated process: SpringBoard, an application or the Settings application. Each has its
// own object runtime, main queue, default notification centre, application object, windows
// and loaded libraries; all of them share the device's clock, files, log and Darwin center.
#pragma once

#include "core/Scheduler.h"
#include "device/LoadedLibrary.h"
#include "foundation/NotificationCenter.h"
#include "runtime/Runtime.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class UIApplication;
class UIWindow;

namespace platform {

class Device;

class Process {
public:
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
    NSNotificationCenter& defaultCenter() { return defaultCenter_; }
    // NSHomeDirectory(): every process runs as the mobile user.
    std::string homeDirectory() const { return "/var/mobile"; }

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

    // UIApplication sharedApplication.
    Ref<UIApplication> sharedApplication() const { return application_; }
    void setApplication(Ref<UIApplication> application) { application_ = std::move(application); }

    // The windows that have been shown, in the order they were first shown; a window lives as
    // long as its owner keeps it.
    void registerWindow(const Ref<UIWindow>& window);
    std::vector<Ref<UIWindow>> windows() const;
    Ref<UIWindow> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const Ref<UIWindow>& window) { keyWindow_ = window; }

    void addLibrary(std::unique_ptr<LoadedLibrary> library);
    const LoadedLibrary* library(std::string_view name) const;

private:
    Device& device_;
    std::string bundleIdentifier_;
    std::string executableName_;
    std::vector<std::string> linkedBundles_;
    Runtime runtime_;
    MainQueue mainQueue_;
    NSNotificationCenter defaultCenter_;
    std::map<std::string, Ref<NSObject>, std::less<>> singletons_;
    Ref<UIApplication> application_;
    std::vector<WeakRef<UIWindow>> windows_;
    WeakRef<UIWindow> keyWindow_;
    // Last member: a library's instance goes first when the process ends, before the objects
    // and the runtime whose methods it replaced.
    std::vector<std::unique_ptr<LoadedLibrary>> libraries_;
};

}  // namespace platform
