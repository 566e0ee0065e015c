// An application's scene and the hosting of its display in SpringBoard's views: requesters,
// the traces of an application's hosting turning on and off, and what a host view shows.
#include "platform/springboard/SpringBoardFixture.h"

#include "device/Phone.h"
#include "runtime/Process.h"
#include "springboard/FBScene.h"
#include "springboard/IconArt.h"
#include "uikit/CairoOwners.h"
#include "uikit/UIWindow.h"

#include <cairo.h>

#include <cmath>

namespace springboard_testing {
namespace {

// Launches applications suspended to get their scene's host manager, lists enabled requesters, and
// samples the pixels of a view drawn into an image.
class SceneHosting : public SpringBoardFixture {
protected:
    // Clears device traces after the launch, so tests see only the hosting changes they cause.
    Ref<FBSceneHostManager> launchSuspended(const char* bundle) {
        board()->launchApplicationWithIdentifierSuspended(bundle, true);
        clearDeviceTraces();
        return application(bundle)->mainScene()->contextHostManager();
    }

    // Lists requesters in the manager's order, each with @priority when it has one and each
    // followed by a space, for example "B@5 A@1 ".
    static std::string requesters(const FBSceneHostManager& manager) {
        std::string text;
        for (const auto& entry : manager.enabledRequesters())
            text += entry.requester + (entry.priority ? "@" + std::to_string(*entry.priority) : "") + " ";
        return text;
    }

    // The colour at the centre of the view as it draws itself, and whether anything is there.
    struct Pixel {
        double red, green, blue, alpha;
    };
    // Draws the view into an ARGB32 image of its bounds' size. The drawing is shifted by the
    // bounds' origin, so the bounds' top-left corner lands at pixel 0,0.
    static Pixel centrePixel(const UIView& view) {
        const CGSize size = view.bounds().size;
        const drawing::CairoSurface surface(cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, static_cast<int>(size.width), static_cast<int>(size.height)));
        {
            // The context is scoped so it is released before the surface is flushed and read.
            const drawing::CairoContext cr(cairo_create(surface.get()));
            cairo_translate(cr.get(), -view.bounds().origin.x, -view.bounds().origin.y);
            view.drawContent(cr.get());
        }
        cairo_surface_flush(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        // A point left of the centre, clear of the application's name.
        const int x = static_cast<int>(size.width / 10), y = static_cast<int>(size.height / 2);
        // Each ARGB32 pixel is one native-endian 32-bit word, and rows are stepped by the stride,
        // which can exceed the width times 4.
        const std::uint32_t argb = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
        // Channels are shifted out and scaled to 0..1. Cairo stores colour premultiplied by alpha,
        // so only at alpha 1 are they the plain colour.
        const double alpha = ((argb >> 24) & 0xFF) / 255.0;
        return {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0, alpha};
    }
};

// Repeated enables of B do not duplicate it, and a later priority replaces its earlier state.
// Disabling an unknown C changes nothing, and a host view asked for with enable false adds no
// requester. The traces show hosting turns off only when the last requester goes, and on again
// when C enables.
TEST_F(SceneHosting, TheApplicationsHostingIsOnWhileAnyRequesterIsEnabled) {
    boot();
    const Ref<FBSceneHostManager> manager = launchSuspended(kSafari);
    manager->enableHostingForRequesterOrderFront("B", true);
    manager->enableHostingForRequesterPriority("A", 1);
    manager->enableHostingForRequesterOrderFront("B", true);
    manager->enableHostingForRequesterPriority("B", 5);
    EXPECT_EQ(requesters(*manager), "B@5 A@1 ");
    manager->disableHostingForRequester("B");
    manager->disableHostingForRequester("C");
    EXPECT_EQ(requesters(*manager), "A@1 ");
    manager->disableHostingForRequester("A");
    manager->hostViewForRequesterEnableAndOrderFront("C", false);
    EXPECT_EQ(requesters(*manager), "");
    manager->hostViewForRequesterEnableAndOrderFront("C", true);
    EXPECT_EQ(requesters(*manager), "C ");
    EXPECT_EQ(deviceTraces(),
              "hosting com.apple.mobilesafari on|hosting com.apple.mobilesafari off|"
              "hosting com.apple.mobilesafari on");
}

// mutableCopy gives detached settings that the scene ignores until they are applied. Applying them
// changes the scene's own settings and backgrounded state, and the completion has run by the time
// the call returns.
TEST_F(SceneHosting, TheScenesBackgroundStateFollowsAppliedSettings) {
    boot();
    launchSuspended(kSafari);
    const Ref<FBScene> scene = application(kSafari)->mainScene();
    EXPECT_TRUE(scene->isBackgrounded());
    const Ref<FBSMutableSceneSettings> settings = scene->mutableSettings()->mutableCopy();
    settings->setBackgrounded(false);
    EXPECT_TRUE(scene->isBackgrounded()) << "a copy changes nothing until it is applied";
    bool completed = false;
    scene->_applyMutableSettingsWithTransitionContextCompletion(settings, nullptr, [&] { completed = true; });
    EXPECT_FALSE(scene->isBackgrounded());
    EXPECT_FALSE(scene->mutableSettings()->isBackgrounded());
    EXPECT_TRUE(completed);
}

// Asking again for the same requester returns the same view, and another requester gets a
// different one. The view has the phone screen's bounds and draws Notes's colour while hosting is
// on. Disabling the requester leaves it hosting nothing and drawing transparent.
TEST_F(SceneHosting, AHostViewShowsTheLiveDisplayOnlyWhileItsRequesterIsEnabled) {
    boot();
    const Ref<FBSceneHostManager> manager = launchSuspended(kNotes);
    const Ref<FBSceneHostWrapperView> view = manager->hostViewForRequesterEnableAndOrderFront(kNotes, true);
    EXPECT_EQ(manager->hostViewForRequesterEnableAndOrderFront(kNotes, true), view);
    EXPECT_NE(manager->hostViewForRequesterEnableAndOrderFront("other", false), view);
    EXPECT_EQ(view->bounds(), CGRectMake(0, 0, 375, 667));

    const springboard::AppColor notes = springboard::colorForApplication(kNotes);
    const Pixel shown = centrePixel(*view);
    EXPECT_NEAR(shown.red, notes.red, 0.01);
    EXPECT_NEAR(shown.green, notes.green, 0.01);
    EXPECT_NEAR(shown.blue, notes.blue, 0.01);
    EXPECT_EQ(view->hostedBundleIdentifier(), std::optional<std::string>(kNotes));

    // A backgrounded scene still shows while hosting is on.
    board()->activateApplication(application(kSafari));
    EXPECT_TRUE(application(kNotes)->mainScene()->isBackgrounded());
    EXPECT_EQ(view->hostedBundleIdentifier(), std::optional<std::string>(kNotes));

    manager->disableHostingForRequester(kNotes);
    EXPECT_EQ(view->hostedBundleIdentifier(), std::nullopt);
    EXPECT_EQ(centrePixel(*view).alpha, 0);
}

// Forcing every Maps window to landscape left makes the application's orientation 4. The host view
// swaps to 667 by 375 around its unchanged centre and still draws Maps's colour.
TEST_F(SceneHosting, AHostViewTakesTheShapeOfTheApplicationsTurnedScreen) {
    boot();
    const Ref<FBSceneHostManager> manager = launchSuspended(kMaps);
    const Ref<FBSceneHostWrapperView> view = manager->hostViewForRequesterEnableAndOrderFront(kMaps, true);
    view->setCenter({100, 100});
    for (const Ref<UIWindow>& window : UIApplication::windows(*applicationProcess(kMaps)))
        window->_setRotatableViewOrientationUpdateStatusBarDurationForce(UIInterfaceOrientationLandscapeLeft,
                                                                         true, 0.45, true);
    EXPECT_EQ(application(kMaps)->currentInterfaceOrientation(), 4);
    EXPECT_EQ(view->bounds().size, (CGSize{667, 375}));
    EXPECT_EQ(view->center(), (CGPoint{100, 100}));
    const springboard::AppColor maps = springboard::colorForApplication(kMaps);
    EXPECT_NEAR(centrePixel(*view).red, maps.red, 0.01);
}

// Each version restarts the simulator and boots that device. applicationWithDisplayIdentifier:
// exists on ios9 only, while lookup by bundle identifier works on both and returns null for
// nullopt.
TEST_F(SceneHosting, TheDisplayIdentifierQueryIsAnsweredOnIOS9Only) {
    for (const char* version : {"ios9", "ios10"}) {
        restartSimulator();
        boot({std::string("device ") + version});
        auto controller = springBoard().sharedInstance<SBApplicationController>();
        const bool ios9 = std::string(version) == "ios9";
        EXPECT_EQ(controller->respondsToSelector("applicationWithDisplayIdentifier:"), ios9) << version;
        if (ios9) {
            EXPECT_EQ(controller->applicationWithDisplayIdentifier(std::string(kNotes)), application(kNotes));
        }
        EXPECT_NE(controller->applicationWithBundleIdentifier(std::string(kNotes)), nullptr) << version;
        EXPECT_EQ(controller->applicationWithBundleIdentifier(std::nullopt), nullptr) << version;
    }
}

}  // namespace
}  // namespace springboard_testing
