/*
 * Routes posted names to the observers registered for them. The Darwin and distributed centres
 * queue each matching callback on the observing process's main queue, and NSNotificationCenter
 * sends the observer's selector at once. The two cross-process centres keep a raw Process pointer
 * in each entry. removeObservers must therefore run for a process before that process is
 * destroyed, or a later post would reach a dangling pointer.
 */
#include "foundation/NotificationCenter.h"

#include "device/Process.h"
#include "runtime/Message.h"

namespace platform {

void DarwinNotifyCenter::addObserver(Process& process, const std::string& name,
                                     Callback callback, SuspensionBehavior behavior) {
    observers_.push_back({&process, name, std::move(callback), behavior});
}

void DarwinNotifyCenter::postNotification(const std::string& name) {
    // The listener sees every posted name, even one no observer matches, before any delivery is
    // queued.
    if (postListener_) postListener_(name);
    for (const Observer& observer : observers_) {
        if (observer.name != name) continue;
        // The lambda holds its own copies of the callback and the name, so the delivery still has
        // them when the main queue runs it, even if observers_ has changed by then.
        observer.process->mainQueue().async([callback = observer.callback, name] { callback(name); });
    }
}

void DarwinNotifyCenter::removeObservers(const Process& process) {
    // Matching is by address only, so every entry of that process goes, whatever its name.
    std::erase_if(observers_, [&](const Observer& observer) { return observer.process == &process; });
}

void DistributedNotificationCenter::addObserver(Process& process, const std::string& name,
                                                Callback callback) {
    observers_.push_back({&process, name, std::move(callback)});
}

void DistributedNotificationCenter::postNotification(const std::string& name, const UserInfo& userInfo) {
    for (const Observer& observer : observers_) {
        if (observer.name != name) continue;
        // userInfo is copied into each queued delivery, so every observer gets its own map of
        // references.
        observer.process->mainQueue().async(
            [callback = observer.callback, name, userInfo] { callback(name, userInfo); });
    }
}

void DistributedNotificationCenter::removeObservers(const Process& process) {
    std::erase_if(observers_, [&](const Observer& observer) { return observer.process == &process; });
}

}  // namespace platform

void NSNotificationCenter::addObserver(const Ref<NSObject>& observer, std::string selector,
                                       std::string name, const Ref<NSObject>& object) {
    observers_.push_back({observer, std::move(selector), std::move(name), object, object == nullptr});
}

void NSNotificationCenter::postNotificationName(const std::string& name,
                                                const Ref<NSObject>& object,
                                                std::map<std::string, std::any> userInfo) {
    // process_ is a reference taken at construction, so the centre must not outlive its process.
    auto notification = process_.make<NSNotification>();
    notification->name = name;
    notification->object = object;
    notification->userInfo = std::move(userInfo);
    const std::vector<Observer> observers = observers_;  // an observer may register others
    for (const Observer& entry : observers) {
        if (entry.name != name) continue;
        if (!entry.anyObject && entry.object.lock() != object) continue;
        if (Ref<NSObject> observer = entry.observer.lock())
            platform::sendMessage<void, Ref<NSNotification>>(*observer, entry.selector, notification);
    }
}
