/*
 * Each centre keeps its observers as a flat list of process, name and callback. A post walks the
 * list and queues one delivery for each matching entry on that entry's process's main queue, so no
 * callback runs inside the post itself.
 */
#include "runtime/NotificationCenters.h"

#include "runtime/Process.h"

namespace platform {

void DarwinNotifyCenter::addObserver(Process& process, const std::string& name,
                                     Callback callback, SuspensionBehavior behavior) {
    // There is no duplicate check, so a process that adds the same name twice gets two deliveries
    // for each post.
    observers_.push_back({&process, name, std::move(callback), behavior});
}

void DarwinNotifyCenter::postNotification(const std::string& name) {
    if (postListener_) postListener_(name);
    for (const Observer& observer : observers_) {
        if (observer.name != name) continue;
        // The callback is captured by value, so a delivery already queued does not depend on the
        // list entry it came from.
        observer.process->mainQueue().async([callback = observer.callback, name] { callback(name); });
    }
}

void DarwinNotifyCenter::removeObservers(const Process& process) {
    // Observers hold raw process pointers, and the process's destructor calls this for both
    // centres.
    std::erase_if(observers_, [&](const Observer& observer) { return observer.process == &process; });
}

void DistributedNotificationCenter::addObserver(Process& process, const std::string& name,
                                                Callback callback) {
    observers_.push_back({&process, name, std::move(callback)});
}

void DistributedNotificationCenter::postNotification(const std::string& name, const UserInfo& userInfo) {
    for (const Observer& observer : observers_) {
        if (observer.name != name) continue;
        observer.process->mainQueue().async(
            [callback = observer.callback, name, userInfo] { callback(name, userInfo); });
    }
}

void DistributedNotificationCenter::removeObservers(const Process& process) {
    std::erase_if(observers_, [&](const Observer& observer) { return observer.process == &process; });
}

}  // namespace platform
