/*
 * Saves the hardware screenshot into the camera roll and flashes the screen. takeScreenshot picks
 * the message for the system version, and the own implementations of all three messages call
 * saveScreenshotToCameraRoll. That function numbers the picture from the files already in the
 * folder, renders the composed screen windows, and shows the fading white window only when the
 * write succeeds.
 */
#include "springboard/SBScreenshotManager.h"

#include "core/FileSystem.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/ScreenComposition.h"
#include "springboard/SpringBoardViews.h"
#include "uikit/Renderer.h"
#include "uikit/UIColor.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

void SBScreenshotManager::registerMethods(platform::ObjCClass& cls) {
    kSaveScreenshots.define(cls, [](SBScreenshotManager& self) {
        springboard::saveScreenshotToCameraRoll(self.process());
    });
    // The completion runs right after the save returns, before the flash has finished; a failed
    // save still runs it.
    kSaveScreenshotsWithCompletion.define(cls, [](SBScreenshotManager& self, std::function<void()> completion) {
        springboard::saveScreenshotToCameraRoll(self.process());
        if (completion) completion();
    });
}

void SBScreenShotter::registerMethods(platform::ObjCClass& cls) {
    kSaveScreenshot.define(cls, [](SBScreenShotter& self, bool) {
        springboard::saveScreenshotToCameraRoll(self.process());
    });
}

namespace springboard {

std::string cameraRollFolder() { return std::string(platform::kMobileHome) + "/Media/DCIM/100APPLE"; }

namespace {

constexpr double kFlashStepsPerSecond = 60;

// The number in "IMG_NNNN.PNG", or none for any other name.
std::optional<int> pictureNumber(const std::string& name) {
    // Example: "IMG_0042.PNG" gives 42; "IMG_.PNG" is too short, "img_0042.png" fails the
    // case-sensitive prefix, and "IMG_4a.PNG" has a non-digit.
    constexpr std::string_view prefix = "IMG_", suffix = ".PNG";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return std::nullopt;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // At most nine digits, so std::stoi stays within int range.
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoi(digits);
}

std::optional<int> highestPictureNumber(const platform::FileSystem& files) {
    std::optional<int> highest;
    for (const std::string& name : files.contentsOfDirectoryAtPath(cameraRollFolder()).value_or(std::vector<std::string>{}))
        if (const auto number = pictureNumber(name)) highest = std::max(highest.value_or(0), *number);
    return highest;
}

std::string picturePath(int number) {
    char name[32];
    // At least four digits, zero-padded: 13 gives "/IMG_0013.PNG" and 12345 gives
    // "/IMG_12345.PNG", which pictureNumber still reads back.
    std::snprintf(name, sizeof name, "/IMG_%04d.PNG", number);
    return cameraRollFolder() + std::string(name);
}

void flashScreen(platform::Process& springBoard) {
    auto white = springBoard.make<UIView>();
    white->setBackgroundColor(UIColor::whiteColor(springBoard));
    white->setUserInteractionEnabled(false);
    Ref<UIWindow> window = makeSpringBoardWindow(springBoard, kScreenFlashWindowLevel, white,
                                                 WindowSecurity::secure,
                                                 screenOrientation(springBoard.device()));
    window->setHidden(false);
    // 0.3 s at 60 steps per second gives 18 steps; step 9 runs at 0.15 s with alpha 0.5, and step
    // 18 hides the window. Each queued block holds the window, keeping it until then.
    const int steps = static_cast<int>(std::lround(kScreenFlashDuration * kFlashStepsPerSecond));
    for (int step = 1; step <= steps; ++step) {
        springBoard.mainQueue().after(step / kFlashStepsPerSecond, [window, step, steps] {
            window->setAlpha(1 - static_cast<double>(step) / steps);
            if (step == steps) window->setHidden(true);
        });
    }
}

}  // namespace

bool hasScreenshotManager(double coreFoundationVersion) { return coreFoundationVersion >= 1348.0; }

void takeScreenshot(platform::Device& device) {
    platform::Process* springBoard = device.springBoard();
    // Before SpringBoard boots, nothing is traced or sent.
    if (!springBoard) return;
    device.trace("screenshot");
    if (auto manager = springBoard->sharedInstance<SBScreenshotManager>()) {
        manager->saveScreenshotsWithCompletion([&device] { device.trace("screenshot saved"); });
    } else if (auto shotter = springBoard->sharedInstance<SBScreenShotter>()) {
        shotter->saveScreenshot(true);
    }
}

std::optional<std::string> saveScreenshotToCameraRoll(platform::Process& springBoard) {
    platform::Device& device = springBoard.device();
    platform::FileSystem& files = device.files();
    // An empty camera roll starts at IMG_0001.PNG.
    const std::string path = picturePath(highestPictureNumber(files).value_or(0) + 1);
    // The folder is made before writing; if either step fails, nothing flashes and none is
    // returned.
    if (!files.createDirectoryAtPath(cameraRollFolder()) ||
        !platform::writeScreenshot(screenWindows(device), device.config().screenSize,
                                   screenOrientation(device), UIScreen::mainScreen(springBoard)->scale(),
                                   files.resolve(path)))
        return std::nullopt;
    flashScreen(springBoard);
    return path;
}

std::optional<std::string> lastScreenshotPath(platform::Device& device) {
    const auto highest = highestPictureNumber(device.files());
    return highest ? std::optional<std::string>(picturePath(*highest)) : std::nullopt;
}

}  // namespace springboard
