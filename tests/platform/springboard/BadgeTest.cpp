// An application's badge changing, as when it receives a push: setBadge: goes to the
// application object, and the home screen's icon shows the new badge.
#include "platform/springboard/SpringBoardFixture.h"
#include "support/TestReplacements.h"

#include "device/Phone.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "uikit/CairoOwners.h"
#include "uikit/Renderer.h"
#include "uikit/UIWindow.h"

#include <cairo.h>

namespace springboard_testing {
namespace {

// Bundle identifier of the application whose badge the test clears; the trace below expects
// exactly this string.
constexpr const char* kMessages = "com.apple.MobileSMS";

// Adds to the fixture a count of the red pixels in a fresh drawing of the home screen, so a test
// can see a badge appear or go without reading any view.
class Badge : public SpringBoardFixture {
protected:
    // The pixels of the home screen in the badges' red.
    int redPixelsOnTheHomeScreen() const {
        // Only this window is drawn, so badges shown by other windows never count.
        const Ref<UIWindow> home = board()->homeScreenWindow();
        const CGSize size = home->bounds().size;
        // The surface is sized in points, truncated to whole numbers, so one surface pixel stands
        // for one point.
        const drawing::CairoSurface surface(cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, static_cast<int>(size.width), static_cast<int>(size.height)));
        // The context made here lives only for this call; drawing is in portrait whatever the
        // device's orientation.
        platform::drawWindows(drawing::CairoContext(cairo_create(surface.get())).get(), {home}, size,
                              UIInterfaceOrientationPortrait);
        // Flushing before the raw read makes sure every pending drawing operation has reached the
        // bytes.
        cairo_surface_flush(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        int red = 0;
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            for (int x = 0; x < static_cast<int>(size.width); ++x) {
                // Rows are stride bytes apart and each pixel is one 32-bit word, so shifts by 16,
                // 8 and 0 give red, green and blue; alpha is ignored.
                const std::uint32_t argb = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
                // A pixel counts as red only with red above 240 and green and blue both below 80.
                if (((argb >> 16) & 0xFF) > 240 && ((argb >> 8) & 0xFF) < 80 && (argb & 0xFF) < 80) ++red;
            }
        }
        return red;
    }
};

// Turns a badge into the text the trace uses; no badge reads "none".
std::string describe(const std::optional<platform::BadgeValue>& badge) {
    return badge ? platform::describeBadge(*badge) : "none";
}

TEST_F(Badge, GoesThroughSetBadgeAndRedrawsTheIconsBadge) {
    boot();
    // Filled by replaceForTest with the previous setBadge: implementation; calling it keeps the
    // badge actually changing.
    platform::Slot<SBApplication, void(std::optional<platform::BadgeValue>)> original;
    testing_support::replaceForTest(springBoard().runtime().lookUpClass("SBApplication"), SBApplication::kSetBadge,
                                    [&](SBApplication& self, std::optional<platform::BadgeValue> badge) {
                                        // Each call adds "bundle:badge" to the trace, which joins
                                        // the entries with "|".
                                        note(self.bundleIdentifier() + ":" + describe(badge));
                                        original(self, badge);
                                    },
                                    &original);
    // Taken before any change, as the baseline for the comparisons below.
    const int before = redPixelsOnTheHomeScreen();
    EXPECT_GT(before, 0) << "Messages and Mail come with badges";

    // setBadge returns true for an application SpringBoard knows, and the number reaches the
    // application object.
    EXPECT_TRUE(springboard::setBadge(device(), kNotes, platform::BadgeValue{5LL}));
    EXPECT_EQ(describe(application(kNotes)->badgeNumberOrString()), "5");
    const int withNotes = redPixelsOnTheHomeScreen();
    EXPECT_GT(withNotes, before);

    // Passing no value clears the badge, so the red count must fall below the one with the Notes
    // badge added.
    EXPECT_TRUE(springboard::setBadge(device(), kMessages, std::nullopt));
    EXPECT_EQ(application(kMessages)->badgeNumberOrString(), std::nullopt);
    EXPECT_LT(redPixelsOnTheHomeScreen(), withNotes);

    // A string "0" stays a string badge and is still described as "0"; the return value is left
    // unchecked here.
    springboard::setBadge(device(), kNotes, platform::BadgeValue{std::string("0")});
    EXPECT_EQ(describe(application(kNotes)->badgeNumberOrString()), "0");
    EXPECT_EQ(trace, "com.apple.mobilenotes:5|com.apple.MobileSMS:none|com.apple.mobilenotes:0");

    // For an unknown application setBadge returns false, and the unchanged trace shows that
    // setBadge: was never sent.
    EXPECT_FALSE(springboard::setBadge(device(), "com.example.missing", platform::BadgeValue{1LL}));
    EXPECT_EQ(trace, "com.apple.mobilenotes:5|com.apple.MobileSMS:none|com.apple.mobilenotes:0");
}

}  // namespace
}  // namespace springboard_testing
