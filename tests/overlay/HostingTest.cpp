// The context-host provider: an application's live display handed to the side window and
// taken back, the tablet's list of applications kept live, and the rotation notices.
#include "support/SideWindowFixture.h"
#include "support/TestReplacements.h"

#include "RVNContextHostProvider.h"
#include "TWWindow.h"

#include "runtime/Message.h"
#include "springboard/FBScene.h"
#include "springboard/SBApplication.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::kMaps;
using testing_support::kNotes;
using testing_support::kSafari;
using Identifier = std::optional<std::string>;

// Fixture helpers that reach the shared context-host provider and SpringBoard's application
// objects and scenes.
class Hosting : public testing_support::SideWindowFixture {
protected:
    // The provider is the shared instance for this overlay; every call in these tests goes through
    // the same object.
    tarnwick::RVNContextHostProvider& provider() const {
        return *tarnwick::RVNContextHostProvider::sharedInstance(overlay());
    }
    // Reads the provider's tablet-only list from the inspected state; on a phone it is null.
    json providerList() const { return inspect()["provider"]["onlyIpad_runningIdentifiers"]; }
    Ref<SBApplication> application(const std::string& bundleIdentifier) const {
        return springBoard().sharedInstance<SBApplicationController>()->applicationWithBundleIdentifier(
            bundleIdentifier);
    }
    // The requesters enabled for an application's scene, each with the priority it was last
    // given ("A@1"; "A" when none was given).
    std::string requesters(const std::string& bundleIdentifier) const {
        auto app = application(bundleIdentifier);
        auto scene = app ? app->mainScene() : nullptr;
        // An application that is unknown, or known without a main scene, reads as "not running"
        // rather than as an empty list.
        if (!scene) return "not running";
        std::string joined;
        // Requesters are joined with commas, each followed by "@" and its priority only when one
        // was given; an empty string means none are enabled.
        for (const HostingRequester& requester : scene->contextHostManager()->enabledRequesters())
            joined += (joined.empty() ? "" : ",") + requester.requester +
                      (requester.priority ? "@" + std::to_string(*requester.priority) : "");
        return joined;
    }
};

TEST_F(Hosting, TheHostViewShowsTheApplicationLiveAndStoppingSendsItToTheBackground) {
    bootUnlocked();
    // The mark taken here limits traces() to what happens from this point on.
    const auto from = mark();
    Ref<UIView> view = provider().hostViewForApplicationWithBundleID(std::string(kSafari));
    ASSERT_TRUE(view);
    // Asking for a host view launches Safari suspended and then turns its hosting on.
    EXPECT_EQ(traces(from), "launch com.apple.mobilesafari suspended|hosting com.apple.mobilesafari on");
    EXPECT_EQ(front(), std::nullopt) << "launched without coming to the front";
    json safari = applicationState(kSafari);
    EXPECT_EQ(safari["running"], true);
    EXPECT_EQ(safari["sceneBackgrounded"], false);
    // The requester the provider enables is the application's own bundle identifier.
    EXPECT_EQ(safari["hostingRequesters"], json::array({kSafari}));

    // Stopping both removes the requester and sends the scene to the background.
    provider().stopHostingForBundleID(std::string(kSafari));
    safari = applicationState(kSafari);
    EXPECT_EQ(safari["sceneBackgrounded"], true);
    EXPECT_EQ(safari["hostingRequesters"], json::array());
    EXPECT_EQ(traces(from),
              "launch com.apple.mobilesafari suspended|hosting com.apple.mobilesafari on|"
              "hosting com.apple.mobilesafari off");
}

// An application in front draws whether or not the window hosts it: stopping its hosting
// leaves its scene in the foreground. Only one behind goes back to the background.
TEST_F(Hosting, StoppingLeavesTheSceneOfTheApplicationInFrontInTheForeground) {
    struct Case {
        const char* front;
        bool backgrounded;
    };
    // Maps is hosted in both cases: with Maps itself in front its scene stays in the foreground,
    // and with Safari in front Maps is backgrounded.
    for (const Case& c : {Case{kMaps, false}, Case{kSafari, true}}) {
        SCOPED_TRACE(std::string(c.front) + " in front");
        restartSimulator(true);
        bootUnlocked();
        run("launch " + std::string(c.front));
        provider().hostViewForApplicationWithBundleID(std::string(kMaps));
        const auto from = mark();
        provider().stopHostingForBundleID(std::string(kMaps));
        // The trace shows the hosting is turned off in both cases; only the scene's foreground
        // state differs.
        EXPECT_EQ(traces(from), "hosting com.apple.Maps off") << "the hosting stops either way";
        const json maps = applicationState(kMaps);
        EXPECT_EQ(maps["hostingRequesters"], json::array());
        EXPECT_EQ(maps["sceneBackgrounded"], c.backgrounded);
    }
}

TEST_F(Hosting, AnUnknownOrMissingIdentifierGivesNoViewAndStopsNothing) {
    bootUnlocked();
    // Hosting Safari first gives the calls below running state that they could disturb.
    provider().hostViewForApplicationWithBundleID(std::string(kSafari));
    const json before = inspect();
    // No identifier, an empty one and an unknown one are each asked for a view and then stopped.
    for (const Identifier& identifier : {Identifier{}, Identifier{""}, Identifier{"com.example.unknown"}}) {
        EXPECT_EQ(provider().hostViewForApplicationWithBundleID(identifier), nullptr);
        provider().stopHostingForBundleID(identifier);
    }
    // The whole inspected state is unchanged, so none of the stops touched Safari's hosting
    // either.
    EXPECT_EQ(inspect(), before);
}

TEST_F(Hosting, APhoneKeepsNoListOfHostedApplications) {
    bootUnlocked();
    // On a phone the list is absent (nullopt), not empty; a tablet starts with an empty vector.
    EXPECT_EQ(provider().onlyIpad_runningIdentifiers(), std::nullopt);
    provider().hostViewForApplicationWithBundleID(std::string(kSafari));
    provider().hostViewForApplicationWithBundleID(std::string(kNotes));
    provider().stopHostingForBundleID(std::string(kSafari));
    EXPECT_EQ(providerList(), nullptr);
    // On a phone Notes' requester carries no priority.
    EXPECT_EQ(requesters(kNotes), kNotes) << "no priority is given on a phone";
}

TEST_F(Hosting, ATabletKeepsEveryHostedApplicationLiveInFirstHostedOrder) {
    bootUnlocked({"device tablet ios10 768x1024"});
    // A tablet starts with an empty list.
    EXPECT_EQ(provider().onlyIpad_runningIdentifiers(), std::vector<std::string>{});

    provider().hostViewForApplicationWithBundleID(std::string(kSafari));
    EXPECT_EQ(requesters(kSafari), "com.apple.mobilesafari@1") << "the newest is kept live too";
    // Another priority given meanwhile is put back when the next application is hosted.
    application(kSafari)->mainScene()->contextHostManager()->enableHostingForRequesterPriority(kSafari, 5);
    provider().hostViewForApplicationWithBundleID(std::string(kNotes));
    EXPECT_EQ(providerList(), json::array({kSafari, kNotes}));
    // Hosting Notes puts every listed application back at priority 1, Safari included.
    EXPECT_EQ(requesters(kSafari), "com.apple.mobilesafari@1");
    EXPECT_EQ(requesters(kNotes), "com.apple.mobilenotes@1");

    provider().hostViewForApplicationWithBundleID(std::string(kSafari));
    // Safari is hosted again but keeps its first place and is not added twice.
    EXPECT_EQ(providerList(), json::array({kSafari, kNotes})) << "each at most once";

    provider().stopHostingForBundleID(std::string(kSafari));
    EXPECT_EQ(providerList(), json::array({kNotes}));
    // A stopped application loses its requester altogether, while the others stay at 1.
    EXPECT_EQ(requesters(kSafari), "");
    EXPECT_EQ(requesters(kNotes), "com.apple.mobilenotes@1");

    // No identifier, an empty one, and Maps, which was never hosted, are each stopped against the
    // tablet's list.
    for (const Identifier& identifier : {Identifier{}, Identifier{""}, Identifier{kMaps}})
        provider().stopHostingForBundleID(identifier);
    EXPECT_EQ(providerList(), json::array({kNotes})) << "stopping what is not listed changes nothing";
}

TEST_F(Hosting, TheHostViewQueryFollowsTheSystemVersionAndStoppingAlwaysAsksByBundle) {
    using Query = platform::Slot<SBApplicationController, Ref<SBApplication>(std::optional<std::string>)>;
    struct Case {
        const char* deviceLine;
        const char* firstQuery;
    };
    // iOS 9 first asks the controller by display identifier and iOS 10 by bundle identifier.
    for (const Case& c :
         {Case{"device ios9", "display:com.apple.Maps"}, Case{"device ios10", "bundle:com.apple.Maps"}}) {
        SCOPED_TRACE(c.deviceLine);
        restartSimulator(true);
        bootUnlocked({c.deviceLine});
        std::string trace;
        // The replacements record each query and then call through these slots, which
        // replaceForTest is handed, so the lookups still answer.
        Query byDisplay, byBundle;
        platform::ObjCClass* controller = springBoard().runtime().lookUpClass(SBApplicationController::className);
        auto note = [&trace](const char* kind, const Identifier& identifier) {
            // Each query is logged as "kind:identifier", with "(null)" for a missing identifier,
            // joined by "|".
            trace += (trace.empty() ? "" : "|") + std::string(kind) + ":" + identifier.value_or("(null)");
        };
        testing_support::replaceForTest(
            controller, SBApplicationController::kApplicationWithDisplayIdentifier,
            [&](SBApplicationController& self, Identifier identifier) {
                note("display", identifier);
                return byDisplay(self, identifier);
            },
            &byDisplay);
        testing_support::replaceForTest(
            controller, SBApplicationController::kApplicationWithBundleIdentifier,
            [&](SBApplicationController& self, Identifier identifier) {
                note("bundle", identifier);
                return byBundle(self, identifier);
            },
            &byBundle);
        EXPECT_TRUE(provider().hostViewForApplicationWithBundleID(std::string(kMaps)));
        // SpringBoard's own launch asks by bundle after the provider's query.
        EXPECT_TRUE(trace.starts_with(std::string(c.firstQuery) + "|")) << trace;
        trace.clear();
        provider().stopHostingForBundleID(std::string(kMaps));
        // Stopping makes exactly one query, by bundle identifier, on both system versions.
        EXPECT_EQ(trace, "bundle:com.apple.Maps");
    }
}

TEST_F(Hosting, APinPostsTheRotationNoticeOfTheDeviceOrientation) {
    struct Case {
        int orientation;
        const char* notice;  // "" for none
    };
    // Orientations 1 to 4 each have their own notice, while 5, 6 and 0 post none.
    for (const Case& c :
         {Case{1, "darwin com.apple.MapsTWPortraitRotate"},
          Case{2, "darwin com.apple.MapsTWUpsideDownRotate"},
          Case{3, "darwin com.apple.MapsTWLandscapeRightRotate"},
          Case{4, "darwin com.apple.MapsTWLandscapeLeftRotate"}, Case{5, ""}, Case{6, ""}, Case{0, ""}}) {
        SCOPED_TRACE(c.orientation);
        restartSimulator(true);
        bootUnlocked();
        // The device turns before the pin, so the pin itself has to post the notice for the
        // current orientation.
        run({"rotate " + std::to_string(c.orientation), "wait 2"});
        const auto from = mark();
        pin(kMaps);
        // Only darwin traces are compared, so launches and hosting changes do not affect the
        // result.
        EXPECT_EQ(traces(from, {"darwin"}), c.notice);
    }
}

TEST_F(Hosting, TheUnusedRehostingAndHostingQueryStillAnswer) {
    bootUnlocked();
    // A null view is not hosting.
    EXPECT_FALSE(provider().isHostViewHosting(nullptr));
    // A fresh host view for Safari has no subviews, and the provider answers false for it.
    EXPECT_FALSE(
        provider().isHostViewHosting(provider().hostViewForApplicationWithBundleID(std::string(kSafari))))
        << "a host view without subviews";
    provider().stopHostingForBundleID(std::string(kSafari));
    // Re-hosting after a stop enables Safari again at priority 1 and brings its scene to the
    // foreground.
    provider().forceRehostingOnBundleID(std::string(kSafari));
    EXPECT_EQ(requesters(kSafari), "com.apple.mobilesafari@1");
    EXPECT_EQ(applicationState(kSafari)["sceneBackgrounded"], false);
}

// The messages nothing in Tarnwick sends: a forced re-hosting and the status-bar notice.
TEST_F(Hosting, ForcedRehostingEnablesAtPriorityOneAndTheStatusBarNoticeCarriesItsObject) {
    bootUnlocked();
    // Maps was never hosted, yet the forced re-hosting enables it at priority 1 with its scene in
    // the foreground.
    provider().forceRehostingOnBundleID(std::string(kMaps));
    EXPECT_EQ(requesters(kMaps), "com.apple.Maps@1");
    EXPECT_EQ(applicationState(kMaps)["sceneBackgrounded"], false);
    EXPECT_FALSE(provider().isHostViewHosting(nullptr));

    Ref<NSObject> received;
    auto flag = springBoard().make<NSObject>();
    // The observer listens on the distributed center for Maps' bundle identifier followed by
    // "QuontaStatusBarChange".
    device().distributedCenter().addObserver(
        springBoard(), std::string(kMaps) + "QuontaStatusBarChange",
        [&](const std::string&, const platform::DistributedNotificationCenter::UserInfo& info) {
            // The notice's user info carries the object under "isHidden".
            received = info.at("isHidden");
        });
    provider().setStatusBarHiddenOnApplicationWithBundleID(flag, std::string(kMaps));
    // The notice is checked only after the device's queues have drained.
    device().runUntilIdle();
    // The very object passed in arrives, compared by reference.
    EXPECT_EQ(received, flag);
}

}  // namespace
