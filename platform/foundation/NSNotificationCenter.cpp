/*
 * Keeps a process's notification observers and delivers a posted name at once:
 * postNotificationName builds one NSNotification and sends it, by selector, to each live observer
 * registered for that name and sender.
 */
#include "foundation/NSNotificationCenter.h"

#include "runtime/Message.h"
#include "runtime/Process.h"

Ref<NSNotificationCenter> NSNotificationCenter::defaultCenter(platform::Process& process) {
    return process.sharedInstance<NSNotificationCenter>();
}

void NSNotificationCenter::addObserver(const Ref<NSObject>& observer, std::string selector,
                                       std::string name, const Ref<NSObject>& object) {
    // anyObject is fixed here, so a sender filter whose object later dies does not turn into "any
    // sender"; its weak reference then locks to null and matches only posts with a null object.
    observers_.push_back({observer, std::move(selector), std::move(name), object, object == nullptr});
}

void NSNotificationCenter::postNotificationName(const std::string& name,
                                                const Ref<NSObject>& object,
                                                std::map<std::string, std::any> userInfo) {
    auto notification = process().make<NSNotification>();
    notification->name = name;
    notification->object = object;
    notification->userInfo = std::move(userInfo);
    // Working from a copy means observers added during delivery miss this notification, and the
    // loop never walks a vector that push_back may reallocate.
    const std::vector<Observer> observers = observers_;  // an observer may register others
    for (const Observer& entry : observers) {
        if (entry.name != name) continue;
        if (!entry.anyObject && entry.object.lock() != object) continue;
        // An observer that has been freed is only skipped; its entry stays in observers_.
        if (Ref<NSObject> observer = entry.observer.lock())
            platform::sendMessage<void, Ref<NSNotification>>(*observer, entry.selector, notification);
    }
}

namespace platform {

void registerFoundationClasses(Runtime& runtime) {
    runtime.classFor<NSNotification>();
    runtime.classFor<NSNotificationCenter>();
}

}  // namespace platform
