// The four gesture listeners registered with Activator: their registration and default
// events, what Activator shows of them, and what each does to the side window.
#include "support/PlistWithNul.h"
#include "support/SideWindowFixture.h"

#include "TWActivator.h"
#include "TWGrabber.h"
#include "TWWindow.h"

#include "activator/LAActivator.h"
#include "uikit/UIImageView.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::kMaps;
using testing_support::kSafari;

const std::string kToggleHidden = "com.veskaro.tarnwick.toggleHidden";
const std::string kPinCurrentApp = "com.veskaro.tarnwick.pinCurrentApp";
const std::string kHideGrabberListener = "com.veskaro.tarnwick.hideGrabber";
const std::string kShowGrabberListener = "com.veskaro.tarnwick.showGrabber";
// Used for iteration only. The registered-name check compares against these four names in
// alphabetical order.
const std::vector<std::string> kListeners = {kToggleHidden, kPinCurrentApp, kHideGrabberListener, kShowGrabberListener};
// The default events, and events a test assigns to the other two listeners.
const std::string kDoubleTapStatusBar = "libactivator.statusbar.tap.double";
const std::string kHoldLock = "libactivator.lock.hold.short";
// Test-only event names for the two listeners that have no default event.
const std::string kHideEvent = "test.hide";
const std::string kShowEvent = "test.show";
// A path in the simulated device's filesystem, read with readPlist and overwritten with writeFile.
const std::string kActivatorFile = "/var/mobile/Library/Preferences/libactivator.plist";

class GestureListeners : public testing_support::SideWindowFixture {
protected:
    Ref<LAActivator> activator() const { return LAActivator::sharedInstance(springBoard()); }
    // Gives the two listeners without a default event an event each, as the user would.
    void assignHideAndShow() const {
        activator()->assignEventToListenerWithName(LAEvent::eventWithName(springBoard(), kHideEvent),
                                                   kHideGrabberListener);
        activator()->assignEventToListenerWithName(LAEvent::eventWithName(springBoard(), kShowEvent),
                                                   kShowGrabberListener);
    }
    void fire(const std::string& event) { run("activator " + event); }
    json assignments() const { return activatorFile("assignments"); }
    // Turns one dictionary of the file into JSON. String values stay strings, and any other value
    // becomes true, as the booleans of seenListeners do. A missing file or key gives null, which
    // compares unequal to an empty object.
    json activatorFile(const std::string& key) const {
        auto file = readPlist(kActivatorFile);
        if (!file) return nullptr;
        auto dictionary = file->dictionaryValue(key);
        if (!dictionary) return nullptr;
        json result = json::object();
        for (const std::string& name : dictionary->keys())
            result[name] = dictionary->stringValue(name) ? json(*dictionary->stringValue(name)) : json(true);
        return result;
    }
    tarnwick::TWActivator& listener() const {
        // The listener is looked up by the toggle's name and cast by reference, which throws if
        // the object is of another type. Tests call its data-source methods with every name,
        // including unknown ones.
        return dynamic_cast<tarnwick::TWActivator&>(*activator()->listenerForName(kToggleHidden));
    }
};

TEST_F(GestureListeners, TheFirstBootGivesTheDefaultEventsAndLaterBootsKeepTheUsersChoice) {
    bootUnlocked();
    // The first boot assigns exactly these two defaults and no others.
    EXPECT_EQ(assignments(), (json{{kDoubleTapStatusBar, kToggleHidden}, {kHoldLock, kPinCurrentApp}}));
    EXPECT_EQ(
        activatorFile("seenListeners"),
        (json{{kToggleHidden, true}, {kPinCurrentApp, true}, {kHideGrabberListener, true}, {kShowGrabberListener, true}}));
    // The file lists all four as seen, yet on this first boot the activator does not report any of
    // them as seen.
    for (const std::string& name : kListeners)
        EXPECT_FALSE(activator()->hasSeenListenerWithName(name)) << name;

    // The user takes both gestures away.
    platform::PlistDictionary seen, file;
    for (const std::string& name : kListeners) seen.setBool(name, true);
    file.setDictionary("seenListeners", seen);
    file.setDictionary("assignments", platform::PlistDictionary());
    // The file is written in XML form, and the respring below reads it back.
    writeFile(kActivatorFile, file.serialize(platform::PlistFormat::xml));

    run("respring");
    EXPECT_EQ(assignments(), json::object()) << "no default is given again";
    // All four names are registered, returned in alphabetical order.
    EXPECT_EQ(activator()->registeredListenerNames(),
              (std::vector<std::string>{kHideGrabberListener, kPinCurrentApp, kShowGrabberListener, kToggleHidden}));
    for (const std::string& name : kListeners)
        EXPECT_TRUE(activator()->hasSeenListenerWithName(name)) << name;
}

TEST_F(GestureListeners, AFileWithAKeyHoldingANulIsUnreadableSoTheDefaultsAreGiven) {
    // Its keys were listed at boot, which stopped the phone.
    platform::PlistDictionary seen, chosen, file;
    for (const std::string& name : kListeners) seen.setBool(name, true);
    // The event name ends in a NUL byte.
    const std::string nulEvent = "test.event" + std::string(testing_support::kNul);
    chosen.setString(nulEvent, kToggleHidden);
    file.setDictionary("seenListeners", seen);
    file.setDictionary("assignments", chosen);
    // The file is written with binaryWithNuls, which keeps the NUL inside the key.
    writeFile(kActivatorFile, testing_support::binaryWithNuls(file, {nulEvent}));
    bootUnlocked();
    // The unreadable file is treated like a first boot, so both defaults are assigned again.
    EXPECT_EQ(assignments(), (json{{kDoubleTapStatusBar, kToggleHidden}, {kHoldLock, kPinCurrentApp}}));
}

TEST_F(GestureListeners, EveryEventEndsHandledWithOrWithoutAWindow) {
    for (const char* tweak : {"YES", "NO"}) {
        SCOPED_TRACE(std::string("tweakEnabled ") + tweak);
        restartSimulator(true);
        bootUnlocked({std::string("prefs set tweakEnabled bool ") + tweak});
        std::vector<std::string> targets = kListeners;
        // A name that belongs to none of these listeners is also assigned and must end handled.
        targets.push_back("com.example.otherListener");
        for (const std::string& target : targets) {
            auto event = LAEvent::eventWithName(springBoard(), "test." + target);
            activator()->assignEventToListenerWithName(event, target);
            // Every event goes to the toggle listener object, whichever name it was assigned to.
            listener().activatorReceiveEvent(*activator(), event);
            EXPECT_TRUE(event->isHandled()) << target;
        }
        auto unassigned = LAEvent::eventWithName(springBoard(), "test.unassigned");
        // Even an event assigned to no listener ends handled.
        listener().activatorReceiveEvent(*activator(), unassigned);
        EXPECT_TRUE(unassigned->isHandled());
    }
}

TEST_F(GestureListeners, PinFromAnotherApplicationGoesHomeStopsTheOldAndPinsTheFront) {
    bootUnlocked();
    pin(kMaps);
    run("launch " + std::string(kSafari));
    const auto from = mark();
    fire(kHoldLock);
    // The order matters: home first, then hosting off for Maps, a suspended launch of Safari, and
    // hosting on for Safari.
    EXPECT_EQ(traces(from),
              "home|hosting com.apple.Maps off|launch com.apple.mobilesafari suspended|"
              "hosting com.apple.mobilesafari on");
    const json w = windowState();
    EXPECT_EQ(w["currentHostedBundleIdentifier"], kSafari);
    EXPECT_EQ(w["contextView"]["hosts"], kSafari);
    EXPECT_EQ(w["isOpen"], false);
    EXPECT_EQ(front(), std::nullopt);
    // The grabber shows an icon image for the newly pinned application.
    EXPECT_TRUE(window().grabber()->iconImageView()->image());
}

TEST_F(GestureListeners, PinWhileThePinnedApplicationIsInFrontOnlyGoesHome) {
    bootUnlocked();
    pin(kSafari);
    run("launch " + std::string(kSafari));
    const auto from = mark();
    fire(kHoldLock);
    // The application is already pinned, so only the home press is traced and the hosted
    // identifier is unchanged.
    EXPECT_EQ(traces(from), "home");
    EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], kSafari);
    EXPECT_EQ(front(), std::nullopt);
}

TEST_F(GestureListeners, PinOnTheHomeScreenOnlyRevealsAManuallyHiddenWindowAndKeepsItsMark) {
    bootUnlocked();
    assignHideAndShow();
    pin(kMaps);
    auto from = mark();
    fire(kHoldLock);
    // On the home screen with the window shown, the pin event traces nothing and keeps Maps
    // pinned.
    EXPECT_EQ(traces(from), "");
    EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], kMaps);

    run({"activator " + kHideEvent, "wait 1"});
    ASSERT_EQ(visibility(), "hidden");
    from = mark();
    // The pin event reveals the hidden window but leaves isManuallyHidden true.
    run({"activator " + kHoldLock, "wait 1"});
    EXPECT_EQ(traces(from), "");
    EXPECT_EQ(visibility(), "shown");
    EXPECT_EQ(windowState()["isManuallyHidden"], true);

    // Still marked, the toggle takes its showing branch.
    run({"activator " + kDoubleTapStatusBar, "wait 1"});
    EXPECT_EQ(visibility(), "shown");
    EXPECT_EQ(windowState()["isManuallyHidden"], false);
}

TEST_F(GestureListeners, PinWhileOpenOnlyTouchesTheInvisibleTray) {
    bootUnlocked();
    pinAndOpen(kMaps);
    json before = inspect();
    const auto from = mark();
    // The pin event is fired twice while open. Apart from 'time', the full state must be identical
    // and no trace appear.
    run({"activator " + kHoldLock, "activator " + kHoldLock});
    json after = inspect();
    before.erase("time");
    after.erase("time");
    EXPECT_EQ(after, before);
    EXPECT_EQ(traces(from), "");
}

TEST_F(GestureListeners, HideAndShowSequences) {
    struct Case {
        std::vector<std::string> events;
        std::vector<std::string> visibilities;
        bool markedAtTheEnd;
    };
    // Hiding twice stays hidden, and the show clears the mark. Two toggles hide and then show. A
    // show on a shown window followed by the toggle hides it and leaves the mark set.
    for (const Case& c : {Case{{kHideEvent, kHideEvent, kShowEvent}, {"hidden", "hidden", "shown"}, false},
                          Case{{kDoubleTapStatusBar, kDoubleTapStatusBar}, {"hidden", "shown"}, false},
                          Case{{kShowEvent, kDoubleTapStatusBar}, {"shown", "hidden"}, true}}) {
        restartSimulator(true);
        bootUnlocked();
        assignHideAndShow();
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            run({"activator " + c.events[i], "wait 1"});
            EXPECT_EQ(visibility(), c.visibilities[i]) << "after event " << i << ", " << c.events[i];
        }
        EXPECT_EQ(windowState()["isManuallyHidden"], c.markedAtTheEnd);
    }
}

TEST_F(GestureListeners, ShowingWithThePinnedApplicationInFrontGoesHomeBeforeTheReveal) {
    for (const std::string& showEvent : {kDoubleTapStatusBar, kShowEvent}) {
        SCOPED_TRACE(showEvent);
        restartSimulator(true);
        bootUnlocked();
        assignHideAndShow();
        pin(kSafari);
        run({"activator " + kHideEvent, "wait 1", "launch " + std::string(kSafari)});
        std::string trace;
        // The spy records the visibility at the moment of the home press. Expecting "hidden"
        // proves the home press comes before the reveal.
        spyOnHomePresses([&](const std::string&) { trace += "home while " + visibility(); });
        run("activator " + showEvent);
        EXPECT_EQ(trace, "home while hidden");
        EXPECT_EQ(visibility(), "shown");
        EXPECT_EQ(front(), std::nullopt);
    }
}

TEST_F(GestureListeners, TitlesDescriptionsGroupAndModes) {
    bootUnlocked();
    struct Case {
        std::string name;
        const char* title;
        const char* description;
    };
    const char* alternative = "A standalone alternative to the Hide/Show listener.";
    for (const Case& c :
         {Case{kToggleHidden, "Hide/Show Tarnwick", "Shows or hides the grabber"},
          Case{kPinCurrentApp, "Pin Current App", "Pins the current app and goes home"},
          Case{kHideGrabberListener, "Hide Grabber", alternative}, Case{kShowGrabberListener, "Show Grabber", alternative},
          Case{"com.example.other", "", ""}}) {
        SCOPED_TRACE(c.name);
        LAActivator& la = *activator();
        EXPECT_EQ(listener().activatorRequiresLocalizedTitleForListenerName(la, c.name), c.title);
        EXPECT_EQ(listener().activatorRequiresLocalizedDescriptionForListenerName(la, c.name), c.description);
        EXPECT_EQ(listener().activatorRequiresLocalizedGroupForListenerName(la, c.name), "Tarnwick");
        EXPECT_EQ(listener().activatorRequiresCompatibleEventModesForListenerWithName(la, c.name),
                  (std::vector<std::string>{"springboard", "lockscreen", "application"}));
    }
}

TEST_F(GestureListeners, TheIconIsThePngOfTheBundlesSmallIconUntilTheBundleIsGone) {
    bootUnlocked();
    LAActivator& la = *activator();
    // Every PNG file begins with these signature bytes.
    const std::string signature = "\x89PNG\r\n\x1a\n";
    for (double scale : {1.0, 2.0, 3.0}) {
        const auto icon = listener().activatorRequiresIconDataForListenerNameScale(la, kPinCurrentApp, scale);
        const auto small =
            listener().activatorRequiresSmallIconDataForListenerNameScale(la, kHideGrabberListener, scale);
        ASSERT_TRUE(icon && small);
        EXPECT_TRUE(icon->starts_with(signature));
        // The small icon equals the icon at every scale, even though they are asked for different
        // listeners.
        EXPECT_EQ(*small, *icon);
    }
    // Removing the listener bundle directory on the host makes both icon calls return nullopt.
    std::filesystem::remove_all(hostPath(tarnwick::kListenerBundlePath));
    EXPECT_EQ(listener().activatorRequiresIconDataForListenerNameScale(la, kPinCurrentApp, 2), std::nullopt);
    EXPECT_EQ(listener().activatorRequiresSmallIconDataForListenerNameScale(la, kPinCurrentApp, 2),
              std::nullopt);
}

TEST_F(GestureListeners, GoingHomeUsesTheMessageOfTheSystemVersion) {
    struct Case {
        const char* deviceLine;
        const char* message;
    };
    // iOS 9 goes home with the first message and iOS 10 with the second. The spy checks that only
    // the matching one is sent.
    for (const Case& c : {Case{"device ios9", "_handleMenuButtonEvent"},
                          Case{"device ios10", "_simulateHomeButtonPressWithCompletion:"}}) {
        SCOPED_TRACE(c.deviceLine);
        restartSimulator(true);
        bootUnlocked({c.deviceLine});
        run("launch " + std::string(kSafari));
        std::string trace;
        spyOnHomePresses([&](const std::string& selector) { trace += selector; });
        fire(kHoldLock);
        EXPECT_EQ(trace, c.message);
        // The hold-lock pin still takes effect, so Safari ends hosted.
        EXPECT_EQ(windowState()["currentHostedBundleIdentifier"], kSafari);
    }
}

}  // namespace
