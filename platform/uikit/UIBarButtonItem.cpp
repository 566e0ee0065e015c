/*
 * Sends a tapped item's action to its target, while that target still lives.
 */
#include "uikit/UIBarButtonItem.h"

#include "uikit/TargetAction.h"

void UIBarButtonItem::sendAction() {
    if (const Ref<NSObject> target = target_.lock())
        platform::sendActionToTarget(*target, action_, ref<NSObject>());
}
