// A process's default notification centre (NSNotificationCenter defaultCenter), one per process
// and shared by its objects; it delivers at once, by sending the observer's selector.
#pragma once

#include "runtime/Object.h"

#include <any>
#include <map>
#include <string>
#include <vector>

namespace platform {
class Runtime;
}  // namespace platform

class NSNotification : public NSObject {
public:
    static constexpr const char* className = "NSNotification";
    using Super = NSObject;

    std::string name;
    Ref<NSObject> object;
    std::map<std::string, std::any> userInfo;
};

class NSNotificationCenter : public NSObject {
public:
    static constexpr const char* className = "NSNotificationCenter";
    using Super = NSObject;

    static Ref<NSNotificationCenter> defaultCenter(platform::Process& process);

    // addObserver:selector:name:object: — the observer is held weakly and sent `selector`
    // (a method of the form void(Ref<NSNotification>)); a null object filter takes any sender.
    void addObserver(const Ref<NSObject>& observer, std::string selector, std::string name,
                     const Ref<NSObject>& object);
    void postNotificationName(const std::string& name, const Ref<NSObject>& object,
                              std::map<std::string, std::any> userInfo = {});

private:
    struct Observer {
        WeakRef<NSObject> observer;
        std::string selector;
        std::string name;
        WeakRef<NSObject> object;
        bool anyObject;
    };
    std::vector<Observer> observers_;
};

namespace platform {
// Foundation's classes that a process finds by name.
void registerFoundationClasses(Runtime& runtime);
}  // namespace platform
