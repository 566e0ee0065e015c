// The notification centres between processes, one of each for the whole device. The Darwin
// notify center carries bare names, the distributed centre names with objects; each delivery
// runs on the observing process's main queue.
#pragma once

#include "runtime/Object.h"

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
