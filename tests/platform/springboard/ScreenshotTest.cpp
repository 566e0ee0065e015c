// The hardware screenshot: the message each system version sends, the numbered pictures in
// the camera roll, what they show, and the white flash.
#include "platform/springboard/SpringBoardFixture.h"

#include "device/Phone.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "springboard/IconArt.h"
#include "springboard/SBScreenshotManager.h"
#include "springboard/ScreenComposition.h"
#include "springboard/SpringBoardViews.h"
#include "support/Files.h"
#include "support/TestReplacements.h"
#include "uikit/CairoOwners.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include <cairo.h>

#include <array>
#include <filesystem>

namespace springboard_testing {
namespace {

// The picture every test that starts from an empty camera roll expects first; a second screenshot
// lands at IMG_0002.
const std::string kFirstPicture = "/var/mobile/Media/DCIM/100APPLE/IMG_0001.PNG";

// Adds three things to the SpringBoard fixture: hooks that record which screenshot message is
// sent, a one-pixel reader for saved PNGs, and a lookup for the flash window.
class Screenshot : public SpringBoardFixture {
protected:
    // Each of the three screenshot messages noted, then run as it was.
    void hookScreenshotMessages() {
        platform::Runtime& runtime = springBoard().runtime();
        platform::ObjCClass* manager = runtime.lookUpClass("SBScreenshotManager");
        // Each replacement notes its message in trace and then calls through the slot passed as
        // its last argument, which receives the replaced implementation, so the picture is still
        // saved. The classes are looked up in the booted SpringBoard's runtime, so this runs only
        // after boot.
        testing_support::replaceForTest(
            manager, SBScreenshotManager::kSaveScreenshots,
            [this](SBScreenshotManager& self) {
                note("saveScreenshots");
                saveScreenshots_(self);
            },
            &saveScreenshots_);
        testing_support::replaceForTest(manager, SBScreenshotManager::kSaveScreenshotsWithCompletion,
                                        [this](SBScreenshotManager& self, std::function<void()> completion) {
                                            note("saveScreenshotsWithCompletion:");
                                            saveScreenshotsWithCompletion_(self, completion);
                                        },
                                        &saveScreenshotsWithCompletion_);
        testing_support::replaceForTest(runtime.lookUpClass("SBScreenShotter"), SBScreenShotter::kSaveScreenshot,
                                        [this](SBScreenShotter& self, bool flag) {
                                            // The flag is spelled YES or NO so that the ios9 case
                                            // can expect the exact token "saveScreenshot:YES".
                                            note(std::string("saveScreenshot:") + (flag ? "YES" : "NO"));
                                            saveScreenshot_(self, flag);
                                        },
                                        &saveScreenshot_);
    }

    // The colour of a pixel of a saved picture, as 8-bit red, green and blue.
    std::array<int, 3> pixel(const std::string& devicePath, int x, int y) const {
        const drawing::CairoSurface picture(cairo_image_surface_create_from_png(hostPath(devicePath).c_str()));
        // Minus one in each channel is what a caller gets when cairo could not read the file; the
        // version test uses this to check that a PNG was written.
        std::array<int, 3> rgb{-1, -1, -1};
        if (cairo_surface_status(picture.get()) == CAIRO_STATUS_SUCCESS) {
            const unsigned char* data = cairo_image_surface_get_data(picture.get());
            // The byte offset is y rows of stride bytes plus x pixels of 4 bytes. Cairo keeps each
            // pixel as one native 32-bit word, with red in bits 16 to 23, green in bits 8 to 15
            // and blue in bits 0 to 7. So the word 0xFF336699 gives {51, 102, 153}.
            const std::uint32_t argb = *reinterpret_cast<const std::uint32_t*>(
                data + y * cairo_image_surface_get_stride(picture.get()) + x * 4);
            rgb = {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                   static_cast<int>(argb & 0xFF)};
        }
        return rgb;
    }

    // Finds the flash among the screen windows by its window level. It returns null once no window
    // at that level remains, which is how the flash test sees the flash removed.
    Ref<UIWindow> flashWindow() const {
        for (const Ref<UIWindow>& window : springboard::screenWindows(device()))
            if (window->windowLevel() == springboard::kScreenFlashWindowLevel) return window;
        return nullptr;
    }

    platform::Slot<SBScreenshotManager, void()> saveScreenshots_;
    platform::Slot<SBScreenshotManager, void(std::function<void()>)> saveScreenshotsWithCompletion_;
    platform::Slot<SBScreenShotter, void(bool)> saveScreenshot_;
};

TEST_F(Screenshot, TheClassesAndTheMessageOfEachSystemVersion) {
    const struct {
        const char* version;
        bool hasManager;
        const char* sent;
        const char* traces;
    } cases[] = {
        {"ios10", true, "saveScreenshotsWithCompletion:", "screenshot|screenshot saved"},
        {"ios9", false, "saveScreenshot:YES", "screenshot"},
    };
    for (const auto& c : cases) {
        // Each case restarts the simulator and removes the camera roll, so both versions save
        // IMG_0001 and start with an empty trace. Without the removal, the second case would be
        // numbered after the first case's picture.
        restartSimulator();
        std::filesystem::remove_all(hostPath(springboard::cameraRollFolder()));
        trace.clear();
        boot({std::string("device ") + c.version});
        platform::Runtime& runtime = springBoard().runtime();
        // On each version, exactly one of the two screenshot classes exists.
        EXPECT_EQ(runtime.lookUpClass("SBScreenshotManager") != nullptr, c.hasManager) << c.version;
        EXPECT_EQ(runtime.lookUpClass("SBScreenShotter") != nullptr, !c.hasManager) << c.version;
        EXPECT_NE(runtime.lookUpClass("BBServer"), nullptr) << c.version;
        EXPECT_NE(runtime.lookUpClass("BBBulletin"), nullptr) << c.version;
        hookScreenshotMessages();
        // Drops the events traced while booting, so that deviceTraces holds only what the
        // screenshot caused.
        clearDeviceTraces();
        springboard::takeScreenshot(device());
        // A single token means each version sends only its own message; on ios10, saveScreenshots
        // is not sent as well.
        EXPECT_EQ(trace, c.sent) << c.version;
        EXPECT_EQ(deviceTraces(), c.traces) << c.version;
        EXPECT_EQ(springboard::lastScreenshotPath(device()), kFirstPicture) << c.version;
        EXPECT_NE(pixel(kFirstPicture, 0, 0)[0], -1) << "a PNG picture, " << c.version;
    }
}

// With all three messages hooked, a direct saveScreenshots traces only itself yet still saves a
// picture, so it saves without going through saveScreenshotsWithCompletion:.
TEST_F(Screenshot, SaveScreenshotsSavesByItselfNotThroughTheMessageWithACompletion) {
    boot();
    hookScreenshotMessages();
    springBoard().sharedInstance<SBScreenshotManager>()->saveScreenshots();
    EXPECT_EQ(trace, "saveScreenshots");
    EXPECT_EQ(springboard::lastScreenshotPath(device()), kFirstPicture);
}

TEST_F(Screenshot, PicturesAreNumberedOnePastTheHighestInTheCameraRoll) {
    boot();
    EXPECT_EQ(springboard::lastScreenshotPath(device()), std::nullopt);
    // The highest-numbered PNG is 7, so the next two pictures are 0008 and 0009. The JPG named 12
    // and the text file are not counted, or numbering would start at 13.
    writeFile("/var/mobile/Media/DCIM/100APPLE/IMG_0007.PNG", "");
    writeFile("/var/mobile/Media/DCIM/100APPLE/IMG_12.JPG", "");
    writeFile("/var/mobile/Media/DCIM/100APPLE/notes.txt", "");
    springboard::takeScreenshot(device());
    springboard::takeScreenshot(device());
    EXPECT_EQ(springboard::lastScreenshotPath(device()), "/var/mobile/Media/DCIM/100APPLE/IMG_0009.PNG");
    EXPECT_EQ(testing_support::fileNamesIn(hostPath("/var/mobile/Media/DCIM/100APPLE")),
              (std::vector<std::string>{"IMG_0007.PNG", "IMG_0008.PNG", "IMG_0009.PNG", "IMG_12.JPG", "notes.txt"}));
}

TEST_F(Screenshot, ThePictureShowsTheScreenAsItIsWhenTheOwnImplementationRuns) {
    boot();
    run("alert dismiss");
    board()->launchApplicationWithIdentifierSuspended(kNotes, false);
    // The colour's components are fractions of one, scaled by 255 and allowed to differ by 3 per
    // channel; for example, 0.5 expects about 127.
    const springboard::AppColor notes = springboard::colorForApplication(kNotes);
    springboard::takeScreenshot(device());
    const auto shown = pixel(kFirstPicture, 20, 667);
    EXPECT_NEAR(shown[0], notes.red * 255, 3);
    EXPECT_NEAR(shown[1], notes.green * 255, 3);
    EXPECT_NEAR(shown[2], notes.blue * 255, 3);
    // Lets the first screenshot's flash, which lasts about a third of a second, run out before the
    // second screenshot.
    device().advance(1);

    // A replacement that turns the application's screen transparent and saves 0.05 s later.
    const Ref<UIView> notesScreen =
        UIApplication::windows(*applicationProcess(kNotes)).front()->rootViewController()->view();
    // Replaces the real implementation, which goes into the same slot. Because this replacement
    // hides the Notes screen and defers the save, the picture comes out black only if it is drawn
    // when the real implementation runs.
    testing_support::replaceForTest(springBoard().runtime().lookUpClass("SBScreenshotManager"),
                                    SBScreenshotManager::kSaveScreenshotsWithCompletion,
                                    [&](SBScreenshotManager& self, std::function<void()> completion) {
                                        notesScreen->setAlpha(0);
                                        // The receiver is held as a Ref and the completion is
                                        // copied, since the deferred block runs after this call
                                        // has returned and self is gone.
                                        const Ref<SBScreenshotManager> receiver = self.ref<SBScreenshotManager>();
                                        springBoard().mainQueue().after(0.05, [&, receiver, completion] {
                                            saveScreenshotsWithCompletion_(*receiver, completion);
                                        });
                                    },
                                    &saveScreenshotsWithCompletion_);
    springboard::takeScreenshot(device());
    // The save waits on the main queue, so nothing new exists until the clock moves on 0.05 s.
    EXPECT_EQ(springboard::lastScreenshotPath(device()), kFirstPicture) << "nothing saved yet";
    device().advance(0.05);
    const std::string second = "/var/mobile/Media/DCIM/100APPLE/IMG_0002.PNG";
    ASSERT_EQ(springboard::lastScreenshotPath(device()), second);
    EXPECT_EQ(pixel(second, 20, 667), (std::array<int, 3>{0, 0, 0}));
}

// The flash is fully opaque at once, half faded at 0.16 s and gone at 0.32 s: a linear fade.
TEST_F(Screenshot, TheScreenFlashesWhiteAndFadesOverAThirdOfASecond) {
    boot();
    springboard::takeScreenshot(device());
    Ref<UIWindow> flash = flashWindow();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->alpha(), 1);
    EXPECT_TRUE(flash->isSecure()) << "it shows over the lock screen too";
    device().advance(0.16);
    EXPECT_NEAR(flash->alpha(), 0.5, 1e-9);
    device().advance(0.16);
    EXPECT_EQ(flashWindow(), nullptr);
}

}  // namespace
}  // namespace springboard_testing
