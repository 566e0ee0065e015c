/*
 * Runs the start-up work tied to SpringBoard's launch and to its first unlock. The launch step
 * writes first-run defaults, stores an installation identifier, and then, only when tweakEnabled
 * reads YES, creates the full-screen window and applies automatic pinning. The unlock step marks
 * the first launch and shows the welcome alert. Settings are read again through TWHelper::settings
 * after each write, so each step sees what the previous one stored.
 */
#include "Startup.h"

#include "Alerts.h"
#include "GoHome.h"
#include "Log.h"
#include "Overlay.h"
#include "RVNContextHostProvider.h"
#include "TWHelper.h"
#include "TWWindow.h"

#include "foundation/DeviceFiles.h"
#include "runtime/Process.h"
#include "springboard/SBApplication.h"
#include "uikit/UIScreen.h"

namespace tarnwick {

namespace {
// A missing dictionary or key reads as false, so an unreadable settings file behaves like a NO.
bool readsYes(const std::optional<platform::PlistDictionary>& dictionary, const char* key) {
    return dictionary && dictionary->boolValue(key);
}
}  // namespace

void Startup::launchStep(SpringBoard&) {
    writeFirstRunDefaults();
    storeInstallationIdentifier();
    if (readsYes(TWHelper::settings(overlay_.process()), "tweakEnabled") && createWindow())
        startupVisibilityAndPin();
}

// Runs only when no settings file exists. An empty dictionary is written first and then read back
// before the defaults are added; if that read fails, the empty file remains, and later launches
// skip this step because the file now exists.
void Startup::writeFirstRunDefaults() {
    platform::Process& process = overlay_.process();
    const std::string path = TWHelper::settingsPath(process);
    if (platform::fileExistsAtPath(process, path)) return;
    writeLog(process, kOverlayLibraryName, kHookLogModule, 94, LogLevel::info,
             std::string("[Tarnwick] Thanks for installing Tarnwick; hasBeenLaunchedBefore: ") +
                 (readsYes(TWHelper::settings(process), "hasBeenLaunchedBefore") ? "YES" : "NO") + "!");
    TWHelper::writeDictionary(process, platform::PlistDictionary(), path);
    auto defaults = TWHelper::settings(process);
    if (!defaults) return;
    defaults->setBool("tweakEnabled", true);
    defaults->setBool("quickSwitchEnabled", true);
    defaults->setBool("quickSwitchVibrate", true);
    defaults->setString("theme", kDefaultThemeName);
    TWHelper::writeDictionary(process, *defaults, path);
}

// The UUID is stored once. Nothing is written when it is already present or the vendor identifier
// is unavailable, and the store is read again just before the write.
void Startup::storeInstallationIdentifier() {
    platform::Process& process = overlay_.process();
    const std::string path = TWHelper::identifierStorePath(process);
    if (!platform::fileExistsAtPath(process, path))
        TWHelper::writeDictionary(process, platform::PlistDictionary(), path);
    auto store = platform::dictionaryWithContentsOfFile(process, path);
    if (!store || store->contains("UUID")) return;
    const auto vendorIdentifier = UIDevice::currentDevice(process)->identifierForVendorUUIDString();
    if (!vendorIdentifier) return;
    store = platform::dictionaryWithContentsOfFile(process, path);
    if (!store) return;
    store->setString("UUID", *vendorIdentifier);
    TWHelper::writeDictionary(process, *store, path);
}

// The window covers the main screen's bounds at the origin. It is kept by the overlay and stored
// as the shared window, and a failed init returns false, which skips pinning.
bool Startup::createWindow() {
    platform::Process& process = overlay_.process();
    const CGRect screen = UIScreen::mainScreen(process)->bounds();
    auto window = process.make<TWWindow>(overlay_)->initWithFrame(
        CGRectMake(0, 0, screen.size.width, screen.size.height));
    if (!window) return false;
    overlay_.keepWindow(window);
    overlay_.windowModule.sharedWindow = window;
    return true;
}

// With autoPinEnabled off, the window is hidden. With no startupApp, or an empty one, it is left
// as created. Otherwise the code goes home, stops hosting that application, and pins it; an
// application that cannot be found is pinned as none.
void Startup::startupVisibilityAndPin() {
    platform::Process& process = overlay_.process();
    const Ref<TWWindow> window = overlay_.window();
    const auto preferences = TWHelper::settings(process);
    if (!readsYes(preferences, "autoPinEnabled")) {
        window->hide();
        return;
    }
    const auto startupApp = preferences->stringValue("startupApp");
    if (!startupApp || startupApp->empty()) return;
    writeLog(process, kOverlayLibraryName, kHookLogModule, 124, LogLevel::warn, "Startup app: " + *startupApp);
    Ref<SBApplication> application;
    if (auto controller = process.sharedInstance<SBApplicationController>())
        application = controller->respondsToSelector("applicationWithDisplayIdentifier:")
                          ? controller->applicationWithDisplayIdentifier(startupApp)
                          : controller->applicationWithBundleIdentifier(startupApp);
    const std::optional<std::string> identifier =
        application ? std::optional<std::string>(application->bundleIdentifier()) : std::nullopt;
    goHome(overlay_);
    RVNContextHostProvider::sharedInstance(overlay_)->stopHostingForBundleID(identifier);
    window->pinAppWithBundleIdentifier(identifier);
}

// Does nothing unless the settings file exists, and returns early once hasBeenLaunchedBefore reads
// YES. If the settings cannot be read, the alert still shows but the flag is not saved, so a later
// unlock shows it again.
void Startup::unlockStep() {
    platform::Process& process = overlay_.process();
    const std::string path = TWHelper::settingsPath(process);
    if (!platform::fileExistsAtPath(process, path)) return;
    auto preferences = TWHelper::settings(process);
    const bool launchedBefore = readsYes(preferences, "hasBeenLaunchedBefore");
    writeLog(process, kOverlayLibraryName, kHookLogModule, 334, LogLevel::info,
             std::string("[Tarnwick] Yay!! The File Exists! ") + (launchedBefore ? "Has" : "Has not") +
                 " launched before");
    if (launchedBefore) return;
    if (preferences) {
        preferences->setBool("hasBeenLaunchedBefore", true);
        preferences->setBool("closeOnFullscreenDismiss", true);
        TWHelper::writeDictionary(process, *preferences, path);
    }
    showAlert(overlay_, "Tarnwick",
              "Thanks for installing Tarnwick! To get started with the default settings, open an "
              "app and short-hold the lock button. You can set your own gesture, as well as "
              "customize the grabber in Tarnwick's settings.",
              "Got it!");
}

}  // namespace tarnwick
