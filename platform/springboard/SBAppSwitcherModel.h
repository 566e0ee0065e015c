// The applications the user has had in front, most recent first: what the app switcher
// shows as its cards.
#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

class SBDisplayItem : public NSObject {
public:
    static constexpr const char* className = "SBDisplayItem";
    using Super = NSObject;

    explicit SBDisplayItem(std::string displayIdentifier)
        : displayIdentifier_(std::move(displayIdentifier)) {}
    const std::string& displayIdentifier() const { return displayIdentifier_; }

private:
    std::string displayIdentifier_;
};

class SBAppSwitcherModel : public NSObject {
public:
    static constexpr const char* className = "SBAppSwitcherModel";
    using Super = NSObject;

    const std::vector<Ref<SBDisplayItem>>& mainSwitcherDisplayItems() const { return items_; }
    // The application came to the front: its item moves to the head of the list.
    void addToFront(const std::string& displayIdentifier);
    // The application's card was removed: its item leaves the list.
    void removeDisplayItem(const std::string& displayIdentifier);

private:
    std::vector<Ref<SBDisplayItem>> items_;
};
