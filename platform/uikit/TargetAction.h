// Target and action, as controls, bar button items and settings rows send them: the action
// is a selector of the target's class, sent through the runtime with the sender when it ends
// in ":" ("applyChanges:") and without it otherwise ("reportBug"). A target that does not
// answer the selector hears nothing.
#pragma once

#include "runtime/Message.h"

#include <string>

namespace platform {

inline void sendActionToTarget(NSObject& target, const std::string& action, const Ref<NSObject>& sender) {
    if (action.empty() || !target.respondsToSelector(action)) return;
    if (action.ends_with(':')) sendMessage<void, Ref<NSObject>>(target, action, sender);
    else sendMessage<void>(target, action);
}

}  // namespace platform
