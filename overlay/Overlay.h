// Tarnwick10's instance in the SpringBoard process it is loaded into. It holds every value
// the library keeps for the process, grouped below by the module that owns it, each with the
// steps that write it, and runs the library's load steps in order.
#pragma once

#include "TWHelper.h"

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

// The source modules its log lines name: the hook module's and the window module's.
inline constexpr const char* kHookLogModule = "Tarnwick";
inline constexpr const char* kWindowLogModule = "TWWindow";

// The hook module's variables: what SpringBoard's events and the Darwin notices leave for
// later steps.
struct HookModule {
    // A restart notice is due. Set by the settings-changed notice; cleared by
    // showPendingRespringNotice when the notice shows, after a home press that does not close
    // the window.
    bool respringNoticePending = false;
    // The app switcher's view is on screen. Set by the switcher's viewWillAppear:
    // replacement, cleared by its viewDidDisappear: replacement.
    bool switcherVisible = false;
    // The grabber strip's vertical offset at the last keyboard will-show notice. Written by
    // the will-show receiver, whether or not it lifts the strip.
    float savedVerticalOffset = 0;
    // The strip stands lifted above the keyboard. Set by the will-show receiver when it lifts
    // the strip, cleared by the will-hide receiver when it puts it back.
    bool liftedForKeyboard = false;
    // SBUserNotificationAlert and SBAlertItemsController, held found or not for the life of
    // the process. Written by the first alert shown, the welcome or the restart notice.
    std::optional<platform::ObjCClass*> userNotificationAlertClass;
    std::optional<platform::ObjCClass*> alertItemsControllerClass;
};

// The window module's variables, the quick-switch list's among them.
struct WindowModule {
    // The live window, for every hook, notice handler and listener; not owning, never
    // cleared. Written by TWWindow's initialiser before it builds its views, then by the
    // creator with the window it made: the launch step or the respawn's delayed step.
    WeakRef<TWWindow> sharedWindow;
    // The factor by which the hosted application's view is scaled into the container; the
    // last writer wins. Written by the initialiser, fixWithOrientation:, open and
    // exitFullScreen (from the screen or the root view) and by enterFullScreen (1.0).
    float applicationScale = 0;

    // The quick-switch list's state, touched only by holdGrabber: and the steps it runs:
    // The list is loaded for the press under way. Set by a press's first report; cleared
    // when that press ends or is cancelled, whether it chose, found no rows or found the list
    // switched off meanwhile.
    bool quickSwitchLoaded = false;
    // The row that the last movement found under the finger, kept between presses. Written
    // by each movement that finds another row than the last.
    std::optional<NSIndexPath> lastQuickSwitchIndexPath;
    // The rows that movement returned to normal size and enlarged, kept between presses but
    // not kept alive by these. Written by the same movement.
    WeakRef<UITableViewCell> previousQuickSwitchCell;
    WeakRef<UITableViewCell> currentQuickSwitchCell;
};

// The application tray module's variable.
struct TrayModule {
    // The window the tray was made with; not owning, as the window owns its tray. Written by
    // TWAppTray's initWithTWWindow:, once for every window made.
    WeakRef<TWWindow> window;
};

// The context-host provider's module variable.
struct ContextHostProviderModule {
    // RVNContextHostProvider's one instance. Written once, by sharedInstance at its first use.
    Ref<RVNContextHostProvider> sharedInstance;
};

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

    // The system major version, which every module reads. Written by the first static
    // initialiser and again, by the same rule, by the third (the window module's reading).
    int systemMajorVersion = 0;
    HookModule hookModule;
    WindowModule windowModule;
    TrayModule trayModule;
    ContextHostProviderModule contextHostProviderModule;

    // The window module's shared window, or none.
    Ref<TWWindow> window() const { return windowModule.sharedWindow.lock(); }
    // The windows the library made; they live as long as the process.
    void keepWindow(const Ref<TWWindow>& window) { ownedWindows_.push_back(window); }

private:
    platform::Process& process_;
    std::unique_ptr<DarwinNotices> notices_;
    std::unique_ptr<SpringBoardHooks> hooks_;
    std::vector<Ref<TWWindow>> ownedWindows_;
};

}  // namespace tarnwick
