// Activator, the system-wide gesture-event library inside SpringBoard. Listeners register
// under a name; the user (or a default) assigns events to listener names; a gesture fires the
// event, which goes to the listener assigned to it when the listener accepts the current event
// mode. Assignments and the listeners seen so far are kept in a file of Activator's own, so
// they survive a restart of SpringBoard.
#pragma once

#include "runtime/Object.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class LAActivator;

namespace platform {
class Runtime;
}  // namespace platform

class LAEvent : public NSObject {
public:
    static constexpr const char* className = "LAEvent";
    using Super = NSObject;

    static Ref<LAEvent> eventWithName(platform::Process& process, const std::string& name);
    const std::string& name() const { return name_; }
    // "springboard", "lockscreen" or "application": where the user was when it fired.
    const std::string& mode() const { return mode_; }
    void setMode(std::string mode) { mode_ = std::move(mode); }
    bool isHandled() const { return handled_; }
    void setHandled(bool handled) { handled_ = handled; }

private:
    std::string name_;
    std::string mode_ = "springboard";
    bool handled_ = false;
};

// The listener protocol. Every method but the event's is optional.
class LAListener {
public:
    virtual ~LAListener() = default;
    virtual void activatorReceiveEvent(LAActivator& activator, const Ref<LAEvent>& event) = 0;
    virtual std::string activatorRequiresLocalizedGroupForListenerName(LAActivator&, const std::string&) {
        return {};
    }
    virtual std::string activatorRequiresLocalizedTitleForListenerName(LAActivator&, const std::string&) {
        return {};
    }
    virtual std::string activatorRequiresLocalizedDescriptionForListenerName(LAActivator&,
                                                                            const std::string&) {
        return {};
    }
    virtual std::vector<std::string> activatorRequiresCompatibleEventModesForListenerWithName(
        LAActivator&, const std::string&) {
        return {"springboard", "lockscreen", "application"};
    }
    virtual std::optional<std::string> activatorRequiresIconDataForListenerNameScale(
        LAActivator&, const std::string&, double) {
        return std::nullopt;
    }
    virtual std::optional<std::string> activatorRequiresSmallIconDataForListenerNameScale(
        LAActivator&, const std::string&, double) {
        return std::nullopt;
    }
};

class LAActivator : public NSObject {
public:
    static constexpr const char* className = "LAActivator";
    using Super = NSObject;

    // LASharedActivator: none in a process without Activator.
    static Ref<LAActivator> sharedInstance(platform::Process& process);

    // Holds the listener for the life of the process.
    void registerListenerForName(const std::shared_ptr<LAListener>& listener, const std::string& name);
    // Whether the listener had registered in an earlier run of SpringBoard.
    bool hasSeenListenerWithName(const std::string& name);
    void assignEventToListenerWithName(const Ref<LAEvent>& event, const std::string& listenerName);
    std::optional<std::string> assignedListenerNameForEvent(const Ref<LAEvent>& event);
    std::shared_ptr<LAListener> listenerForName(const std::string& name) const;
    std::vector<std::string> registeredListenerNames() const;

    // A gesture: the event goes to its assigned listener, in the current event mode. False when
    // no registered listener that accepts the mode is assigned to it.
    bool sendEvent(const std::string& eventName);

private:
    // Where Activator keeps its assignments and the listeners it has seen.
    std::string settingsPath() const;
    void loadSettings();
    void saveSettings() const;
    std::string currentMode() const;

    bool loaded_ = false;
    std::set<std::string> seenAtStart_;
    std::set<std::string> seen_;
    std::map<std::string, std::string> assignments_;
    std::map<std::string, std::shared_ptr<LAListener>> listeners_;
};

namespace platform {
// Activator's classes, which a process has once Activator is loaded into it.
void registerActivatorClasses(Runtime& runtime);
}  // namespace platform
