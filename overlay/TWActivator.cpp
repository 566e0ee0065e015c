/*
 * Registers four gesture listeners with Activator and turns each event it delivers into an action
 * on the overlay's shared window. load makes one TWActivator per listener name and registers it.
 * It then assigns a default event only to listeners that have one and that Activator reports it
 * has not seen before. activatorReceiveEvent asks Activator which listener name the event is
 * assigned to and calls the matching action; each action does nothing when the overlay has no
 * window. The other callbacks answer Activator's questions about group, title, description, event
 * modes and icon from the kListeners table and the listener bundle.
 */
#include "TWActivator.h"

#include "FrontApplication.h"
#include "GoHome.h"
#include "Overlay.h"
#include "RVNContextHostProvider.h"
#include "TWAppTray.h"
#include "TWWindow.h"

#include "foundation/NSBundle.h"
#include "runtime/Process.h"
#include "uikit/UIImage.h"

namespace tarnwick {

namespace {

// The text Activator shows for one listener, found by its registered name.
struct ListenerText {
    const char* name;
    const char* title;
    const char* description;
    const char* defaultEvent;  // none: no default gesture
};

// Both load and the title and description callbacks read this table. Two entries have no default
// event, so load leaves them unassigned.
constexpr ListenerText kListeners[] = {
    {kToggleHiddenListener, "Hide/Show Tarnwick", "Shows or hides the grabber",
     "libactivator.statusbar.tap.double"},
    {kPinCurrentAppListener, "Pin Current App", "Pins the current app and goes home",
     "libactivator.lock.hold.short"},
    {kHideGrabberListener, "Hide Grabber", "A standalone alternative to the Hide/Show listener.", nullptr},
    {kShowGrabberListener, "Show Grabber", "A standalone alternative to the Hide/Show listener.", nullptr},
};

// Linear search by name. A name not in the table gives nullptr, which the title and description
// callbacks turn into an empty string.
const ListenerText* listenerText(const std::string& name) {
    for (const ListenerText& listener : kListeners)
        if (name == listener.name) return &listener;
    return nullptr;
}

}  // namespace

void TWActivator::load(Overlay& overlay) {
    platform::Process& process = overlay.process();
    // When no Activator instance comes back, nothing is registered and no defaults are assigned.
    auto activator = LAActivator::sharedInstance(process);
    if (!activator) return;
    // Each name gets its own listener object, and all of them are bound to the same overlay.
    for (const ListenerText& listener : kListeners)
        activator->registerListenerForName(process.make<TWActivator>(overlay), listener.name);
    // Defaults are assigned in a second pass, after every name has been registered.
    for (const ListenerText& listener : kListeners) {
        // A listener Activator has already seen keeps whatever event it now has, even none.
        if (!listener.defaultEvent || activator->hasSeenListenerWithName(listener.name)) continue;
        activator->assignEventToListenerWithName(LAEvent::eventWithName(process, listener.defaultEvent),
                                                 listener.name);
    }
}

void TWActivator::activatorReceiveEvent(LAActivator& activator, const Ref<LAEvent>& event) {
    // Activator is asked again for each comparison, in the order below. An event with no assigned
    // listener matches none of them.
    auto named = [&](const char* name) { return activator.assignedListenerNameForEvent(event) == name; };
    if (named(kPinCurrentAppListener)) pinCurrentApp();
    else if (named(kToggleHiddenListener)) toggleHidden();
    else if (named(kHideGrabberListener)) hideGrabber();
    else if (named(kShowGrabberListener)) showGrabber();
    // The event is marked handled whenever it is present, even when no listener name matched.
    if (event) event->setHandled(true);
}

void TWActivator::pinCurrentApp() {
    const Ref<TWWindow> window = overlay_.window();
    // The outer test catches both a missing window and an open one; only the missing case returns
    // without touching the tray. An open window toggles the tray instead of pinning.
    if (!window || window->isOpen()) {
        if (!window) return;
        const Ref<TWAppTray> tray = window->appTray();
        if (tray->isOpen()) tray->dismissAnimated(true);
        else tray->presentAnimated(true);
        return;
    }
    // There are three cases by the front application. With none, which is the home screen, nothing
    // is pinned. When the front application is the hosted one, SpringBoard goes home. Any other
    // application except SpringBoard is sent home, its old hosting is stopped, and it is pinned.
    const auto front = frontApplicationIdentifier(overlay_.process());
    const auto hosted = window->currentHostedBundleIdentifier();
    if (!front) {
        // the home screen: nothing to pin
    } else if (isFrontApplication(front, hosted)) {
        goHome(overlay_);
    } else if (*front != "com.apple.springboard") {
        goHome(overlay_);
        RVNContextHostProvider::sharedInstance(overlay_)->stopHostingForBundleID(hosted);
        window->pinAppWithBundleIdentifier(front);
    }
    // Every path that reaches this line reveals a manually hidden window, the home-screen case
    // included.
    if (window->isManuallyHidden()) window->reveal();
}

void TWActivator::toggleHidden() {
    const Ref<TWWindow> window = overlay_.window();
    if (!window) return;
    // The choice rests on the manual-hide flag, not on whether the window is hidden at this
    // moment.
    if (window->isManuallyHidden()) return showGrabber();
    hideGrabber();
}

void TWActivator::hideGrabber() {
    if (const Ref<TWWindow> window = overlay_.window()) {
        // The flag is set before hide(). It is the flag that toggleHidden, showGrabber and
        // pinCurrentApp check later.
        window->setIsManuallyHidden(true);
        window->hide();
    }
}

void TWActivator::showGrabber() {
    const Ref<TWWindow> window = overlay_.window();
    if (!window) return;
    // When the front application is the one the window hosts, goHome runs before the window is
    // revealed.
    if (isFrontApplication(frontApplicationIdentifier(overlay_.process()), window->currentHostedBundleIdentifier()))
        goHome(overlay_);
    window->setIsManuallyHidden(false);
    window->reveal();
}

std::string TWActivator::activatorRequiresLocalizedGroupForListenerName(LAActivator&, const std::string&) {
    // Every listener goes into the same group, whatever its name.
    return "Tarnwick";
}

std::string TWActivator::activatorRequiresLocalizedTitleForListenerName(LAActivator&,
                                                                        const std::string& name) {
    const ListenerText* text = listenerText(name);
    return text ? text->title : "";
}

std::string TWActivator::activatorRequiresLocalizedDescriptionForListenerName(LAActivator&,
                                                                              const std::string& name) {
    const ListenerText* text = listenerText(name);
    return text ? text->description : "";
}

std::vector<std::string> TWActivator::activatorRequiresCompatibleEventModesForListenerWithName(
    LAActivator&, const std::string&) {
    // The same three modes for every listener, so each gesture can fire on the home screen, on the
    // lock screen and inside applications.
    return {"springboard", "lockscreen", "application"};
}

// Loads icon-small.png from the listener bundle. Gives nullopt when the bundle or the resource
// cannot be found.
std::optional<std::string> TWActivator::iconData() const {
    platform::Process& process = overlay_.process();
    auto bundle = process.make<NSBundle>()->initWithPath(kListenerBundlePath);
    if (!bundle) return std::nullopt;
    auto path = bundle->pathForResourceOfType("icon-small", "png");
    if (!path) return std::nullopt;
    // The image is loaded from the file and encoded again as PNG data.
    return UIImagePNGRepresentation(UIImage::imageWithContentsOfFile(process, *path));
}

std::optional<std::string> TWActivator::activatorRequiresIconDataForListenerNameScale(LAActivator&,
                                                                                      const std::string&,
                                                                                      double) {
    return iconData();
}

std::optional<std::string> TWActivator::activatorRequiresSmallIconDataForListenerNameScale(
    LAActivator&, const std::string&, double) {
    return iconData();
}

}  // namespace tarnwick
