/*
 * Keeps switcher items newest first, with at most one per identifier: adding an identifier first
 * removes any earlier item for it, then inserts a new item at the head.
 */
#include "springboard/SBAppSwitcherModel.h"

#include "runtime/Process.h"

void SBAppSwitcherModel::addToFront(const std::string& displayIdentifier) {
    removeDisplayItem(displayIdentifier);
    items_.insert(items_.begin(), process().make<SBDisplayItem>(displayIdentifier));
}

void SBAppSwitcherModel::removeDisplayItem(const std::string& displayIdentifier) {
    std::erase_if(items_, [&](const Ref<SBDisplayItem>& item) {
        return item->displayIdentifier() == displayIdentifier;
    });
}
