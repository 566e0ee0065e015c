/*
 * Keeps Activator's listeners in memory, and its event assignments and seen listener names in a
 * property list under the home directory's preferences. sharedInstance loads that file on first
 * access, and a newly seen name or a new assignment rewrites the whole file. sendEvent stamps a
 * fresh event with the current mode and finds the listener name assigned to it, then the
 * registered listener. It delivers the event only when that listener lists the mode.
 */
#include "activator/LAActivator.h"

#include "foundation/DeviceFiles.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/SBLockScreenManager.h"
#include "springboard/SpringBoard.h"

#include <algorithm>

Ref<LAEvent> LAEvent::eventWithName(platform::Process& process, const std::string& name) {
    auto event = process.make<LAEvent>();
    event->name_ = name;
    return event;
}

Ref<LAActivator> LAActivator::sharedInstance(platform::Process& process) {
    auto activator = process.sharedInstance<LAActivator>();
    // loaded_ is set before reading, so a missing or unreadable file is not read again.
    if (activator && !activator->loaded_) activator->loadSettings();
    return activator;
}

std::string LAActivator::settingsPath() const {
    return platform::preferencesFilePath(platform::NSHomeDirectory(process()), "libactivator.plist");
}

void LAActivator::loadSettings() {
    loaded_ = true;
    auto settings = platform::dictionaryWithContentsOfFile(process(), settingsPath());
    if (!settings) return;
    // Only the keys matter; their values are ignored.
    if (auto seen = settings->dictionaryValue("seenListeners"))
        for (const auto& name : seen->keys()) seen_.insert(name);
    // Copied before any registration in this run, so hasSeenListenerWithName answers for earlier
    // runs only; with no file it stays empty.
    seenAtStart_ = seen_;
    if (auto assignments = settings->dictionaryValue("assignments"))
        for (const auto& event : assignments->keys())
            if (auto listener = assignments->stringValue(event)) assignments_[event] = *listener;
}

void LAActivator::saveSettings() const {
    // The file is written from these two dictionaries alone, so any other keys it held are not
    // carried over.
    platform::PlistDictionary settings, seen, assignments;
    for (const auto& name : seen_) seen.setBool(name, true);
    for (const auto& [event, listener] : assignments_) assignments.setString(event, listener);
    settings.setDictionary("seenListeners", seen);
    settings.setDictionary("assignments", assignments);
    platform::writeDictionaryToFile(process(), settings, settingsPath(), true);
}

void LAActivator::registerListenerForName(const std::shared_ptr<LAListener>& listener,
                                          const std::string& name) {
    listeners_[name] = listener;
    // Only a name not seen before rewrites the file; a repeat registration just replaces the
    // listener.
    if (seen_.insert(name).second) saveSettings();
}

bool LAActivator::hasSeenListenerWithName(const std::string& name) {
    return seenAtStart_.contains(name);
}

void LAActivator::assignEventToListenerWithName(const Ref<LAEvent>& event,
                                                const std::string& listenerName) {
    if (!event) return;
    assignments_[event->name()] = listenerName;
    saveSettings();
}

std::optional<std::string> LAActivator::assignedListenerNameForEvent(const Ref<LAEvent>& event) {
    if (!event) return std::nullopt;
    auto it = assignments_.find(event->name());
    if (it == assignments_.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<LAListener> LAActivator::listenerForName(const std::string& name) const {
    auto it = listeners_.find(name);
    return it == listeners_.end() ? nullptr : it->second;
}

std::vector<std::string> LAActivator::registeredListenerNames() const {
    std::vector<std::string> names;
    // Names come out in the map's sorted order.
    for (const auto& [name, listener] : listeners_) names.push_back(name);
    return names;
}

std::string LAActivator::currentMode() const {
    platform::Process& springBoard = process();
    auto lock = springBoard.sharedInstance<SBLockScreenManager>();
    // The lock screen wins over a front application: an app in front on a locked device still
    // gives lockscreen.
    if (lock && lock->isUILocked()) return "lockscreen";
    auto application = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(springBoard));
    if (application && application->_accessibilityFrontMostApplication()) return "application";
    return "springboard";
}

bool LAActivator::sendEvent(const std::string& eventName) {
    auto event = LAEvent::eventWithName(process(), eventName);
    event->setMode(currentMode());
    auto name = assignedListenerNameForEvent(event);
    if (!name) return false;
    auto listener = listenerForName(*name);
    if (!listener) return false;
    const auto modes = listener->activatorRequiresCompatibleEventModesForListenerWithName(*this, *name);
    // The default listener accepts all three modes; the event's handled flag is never consulted.
    if (std::find(modes.begin(), modes.end(), event->mode()) == modes.end()) return false;
    listener->activatorReceiveEvent(*this, event);
    return true;
}

namespace platform {

void registerActivatorClasses(Runtime& runtime) {
    runtime.classFor<LAActivator>();
    runtime.classFor<LAEvent>();
}

}  // namespace platform
