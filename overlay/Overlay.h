// Tarnwick10's instance in the SpringBoard process it is loaded into. It holds every value
// the library keeps for the process (the shared window, the application scale, the system
// major version, the replaced implementations) and runs the library's load steps in order.
#pragma once

#include "runtime/LoadedLibrary.h"
#include "runtime/Object.h"
#include "uikit/NSIndexPath.h"

#include <memory>
#include <optional>
#include <vector>

class UITableViewCell;

namespace platform {
class ObjCClass;
class Process;
}

namespace tarnwick {

class DarwinNotices;
class RVNContextHostProvider;
class SpringBoardHooks;
class TWWindow;

inline constexpr const char* kOverlayLibraryName = "Tarnwick10";
// The source modules its log lines name: the hook module's and the window module's.
inline constexpr const char* kHookLogModule = "Tarnwick";
inline constexpr const char* kWindowLogModule = "TWWindow";

class Overlay : public platform::LoadedLibrary {
public:
    explicit Overlay(platform::Process& process);
    ~Overlay() override;

    // Class loading, then the three static initialisers, in that order.
    void load();

    platform::Process& process() const { return process_; }
    std::string_view name() const override { return kOverlayLibraryName; }
    Ref<NSObject> exportedObject(std::string_view name) const override;
    std::optional<double> exportedNumber(std::string_view name) const override;

    // The system major version, fixed once at load.
    int systemMajorVersion = 0;
    // The live window, for every hook, notice handler and listener; not owning, never cleared.
    WeakRef<TWWindow> sharedWindow;
    // The factor by which the hosted application's view is scaled into the container.
    float applicationScale = 0;
    // The tray module's reference to its window; not owning.
    WeakRef<TWWindow> trayWindow;
    // RVNContextHostProvider's shared instance, made on first use.
    Ref<RVNContextHostProvider> contextHostProvider;
    // A restart notice is due after a settings change, shown at the next home press that does
    // not close the window.
    bool respringNoticePending = false;
    // The app switcher's view is on screen (from its will-appear to its did-disappear).
    bool switcherVisible = false;
    // The grabber strip's vertical offset at the last keyboard will-show notice, and whether
    // the strip is lifted above the keyboard now.
    float savedVerticalOffset = 0;
    bool liftedForKeyboard = false;

    // The quick-switch list's state: loaded for the press under way; the row the last
    // movement found under the finger; the rows it last returned to normal size and enlarged
    // (not kept alive by these).
    bool quickSwitchLoaded = false;
    std::optional<NSIndexPath> lastQuickSwitchIndexPath;
    WeakRef<UITableViewCell> previousQuickSwitchCell;
    WeakRef<UITableViewCell> currentQuickSwitchCell;

    // SBUserNotificationAlert and SBAlertItemsController, looked up by name at first use and
    // held, found or not, for the life of the process.
    std::optional<platform::ObjCClass*> userNotificationAlertClass;
    std::optional<platform::ObjCClass*> alertItemsControllerClass;

    Ref<TWWindow> window() const { return sharedWindow.lock(); }
    // The windows the library made; they live as long as the process.
    void keepWindow(const Ref<TWWindow>& window) { ownedWindows_.push_back(window); }

private:
    platform::Process& process_;
    std::unique_ptr<DarwinNotices> notices_;
    std::unique_ptr<SpringBoardHooks> hooks_;
    std::vector<Ref<TWWindow>> ownedWindows_;
};

}  // namespace tarnwick
