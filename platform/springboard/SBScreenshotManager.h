// The hardware screenshot (home and lock pressed together). iOS 10 hands it to
// SBScreenshotManager, iOS 9 to SBScreenShotter; the platform's own implementations save the
// screen as it is at that moment into the camera roll and flash the screen white.
//
// On iOS 10 the press sends saveScreenshotsWithCompletion:; saveScreenshots is there too, and
// its own implementation saves by itself rather than through the other message, so that a
// library that replaces both sees one call per screenshot.
#pragma once

#include "runtime/Message.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Device;
class Process;
}  // namespace platform

class SBScreenshotManager : public NSObject {
public:
    static constexpr const char* className = "SBScreenshotManager";
    using Super = NSObject;

    static constexpr platform::Message<SBScreenshotManager, void()> kSaveScreenshots{"saveScreenshots"};
    // The completion, when given, runs once the picture is saved.
    static constexpr platform::Message<SBScreenshotManager, void(std::function<void()>)>
        kSaveScreenshotsWithCompletion{"saveScreenshotsWithCompletion:"};

    static void registerMethods(platform::ObjCClass& cls);

    void saveScreenshots() { kSaveScreenshots(*this); }
    void saveScreenshotsWithCompletion(std::function<void()> completion) {
        kSaveScreenshotsWithCompletion(*this, std::move(completion));
    }
};

class SBScreenShotter : public NSObject {
public:
    static constexpr const char* className = "SBScreenShotter";
    using Super = NSObject;

    // The argument is YES for the hardware press; the platform's own implementation saves
    // either way.
    static constexpr platform::Message<SBScreenShotter, void(bool)> kSaveScreenshot{"saveScreenshot:"};

    static void registerMethods(platform::ObjCClass& cls);

    void saveScreenshot(bool fromHardware) { kSaveScreenshot(*this, fromHardware); }
};

namespace springboard {

// Where screenshots are saved, under the mobile home.
std::string cameraRollFolder();
inline constexpr double kScreenFlashDuration = 0.3;

// SBScreenshotManager is there from iOS 10 (CoreFoundation 1348) on, SBScreenShotter before.
bool hasScreenshotManager(double coreFoundationVersion);

// The press of home and lock together: traces "screenshot", then sends
// saveScreenshotsWithCompletion: (with a completion that traces "screenshot saved") where
// SBScreenshotManager exists, else saveScreenshot: YES to SBScreenShotter. Nothing before
// boot.
void takeScreenshot(platform::Device& device);

// What the own implementations do: the screen as it is now (the screen's windows, seen in
// the screen's orientation, at the screen's scale) written as "IMG_NNNN.PNG" into the camera
// roll, numbered one past the highest number there, then the white flash (a window over
// everything whose alpha falls from 1 to 0 in 60 Hz steps over kScreenFlashDuration). The
// saved device path, or none when the picture could not be written (then nothing flashes).
std::optional<std::string> saveScreenshotToCameraRoll(platform::Process& springBoard);

// The camera roll's picture with the highest number, or none.
std::optional<std::string> lastScreenshotPath(platform::Device& device);

}  // namespace springboard
