// The four gesture listeners through which the user pins the current application and hides
// or shows the grabber. One instance per listener name, held by Activator.
#pragma once

#include "activator/LAActivator.h"

#include <string>

namespace tarnwick {

class Overlay;

// Each string is both the name registered with Activator and the key that event dispatch and the
// kListeners table compare against. The four must stay distinct.
inline constexpr const char* kToggleHiddenListener = "com.veskaro.tarnwick.toggleHidden";
inline constexpr const char* kPinCurrentAppListener = "com.veskaro.tarnwick.pinCurrentApp";
inline constexpr const char* kHideGrabberListener = "com.veskaro.tarnwick.hideGrabber";
inline constexpr const char* kShowGrabberListener = "com.veskaro.tarnwick.showGrabber";
// iconData looks for icon-small.png in this bundle.
inline constexpr const char* kListenerBundlePath =
    "/Library/MobileSubstrate/DynamicLibraries/TarnwickBundle.bundle";

class TWActivator : public NSObject, public LAListener {
public:
    static constexpr const char* className = "TWActivator";
    using Super = NSObject;

    explicit TWActivator(Overlay& overlay) : overlay_(overlay) {}

    // +load: registers the four listeners and, the first time Activator meets them, their
    // default events.
    static void load(Overlay& overlay);

    // Dispatches by the listener name Activator assigned to the event, not by which instance
    // received it, so every instance behaves the same.
    void activatorReceiveEvent(LAActivator& activator, const Ref<LAEvent>& event) override;
    std::string activatorRequiresLocalizedGroupForListenerName(LAActivator&, const std::string&) override;
    std::string activatorRequiresLocalizedTitleForListenerName(LAActivator&,
                                                               const std::string& name) override;
    std::string activatorRequiresLocalizedDescriptionForListenerName(LAActivator&,
                                                                     const std::string& name) override;
    std::vector<std::string> activatorRequiresCompatibleEventModesForListenerWithName(
        LAActivator&, const std::string&) override;
    // Both icon callbacks ignore the name and the scale and return the same PNG data.
    std::optional<std::string> activatorRequiresIconDataForListenerNameScale(LAActivator&,
                                                                             const std::string&,
                                                                             double) override;
    std::optional<std::string> activatorRequiresSmallIconDataForListenerNameScale(LAActivator&,
                                                                                  const std::string&,
                                                                                  double) override;

private:
    // Each action reads the overlay's window again and returns without one.
    void pinCurrentApp();
    void toggleHidden();
    void hideGrabber();
    void showGrabber();
    std::optional<std::string> iconData() const;

    // A reference, so the Overlay must outlive every listener Activator holds.
    Overlay& overlay_;
};

}  // namespace tarnwick
