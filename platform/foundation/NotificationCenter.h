// The two notification centres. The Darwin notify center is one for the whole device and
// carries bare names between processes; each delivery runs on the observing process's main
// queue. NSNotificationCenter's default centre is one per process and delivers at once, by
// sending the observer's selector.
#pragma once

#include "runtime/Object.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

class Process;

// CFNotificationSuspensionBehavior
enum class SuspensionBehavior { drop = 1, coalesce = 2, hold = 3, deliverImmediately = 4 };

class DarwinNotifyCenter {
public:
    using Callback = std::function<void(const std::string& name)>;

    // CFNotificationCenterAddObserver on the Darwin center; never removed but with the process.
    void addObserver(Process& process, const std::string& name, Callback callback,
                     SuspensionBehavior behavior);
    // CFNotificationCenterPostNotification: no object, no user information.
    void postNotification(const std::string& name);
    void removeObservers(const Process& process);

    // Sees every posted name first (the simulator's trace).
    void setPostListener(std::function<void(const std::string&)> listener) {
        postListener_ = std::move(listener);
    }

private:
    struct Observer {
        Process* process;
        std::string name;
        Callback callback;
        SuspensionBehavior behavior;
    };
    std::vector<Observer> observers_;
    std::function<void(const std::string&)> postListener_;
};

// The distributed notification centre: names with user information, between processes,
// each delivery on the observing process's main queue.
class DistributedNotificationCenter {
public:
    using UserInfo = std::map<std::string, Ref<NSObject>>;
    using Callback = std::function<void(const std::string& name, const UserInfo& userInfo)>;

    void addObserver(Process& process, const std::string& name, Callback callback);
    void postNotification(const std::string& name, const UserInfo& userInfo);
    void removeObservers(const Process& process);

private:
    struct Observer {
        Process* process;
        std::string name;
        Callback callback;
    };
    std::vector<Observer> observers_;
};

}  // namespace platform

class NSNotification : public NSObject {
public:
    static constexpr const char* className = "NSNotification";
    using Super = NSObject;

    std::string name;
    Ref<NSObject> object;
    std::map<std::string, std::any> userInfo;
};

class NSNotificationCenter {
public:
    explicit NSNotificationCenter(platform::Process& process) : process_(process) {}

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
    platform::Process& process_;
    std::vector<Observer> observers_;
};
