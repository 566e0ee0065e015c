// Tarnwick10's instance in the SpringBoard process it is loaded into. It holds every value
// the library keeps for the process (the shared window, the application scale, the system
// major version, the replaced implementations) and runs the library's load steps in order.
#pragma once

#include "device/LoadedLibrary.h"
#include "runtime/Object.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class ObjCClass;
class Process;
}

namespace tarnwick {

class RVNContextHostProvider;
class SpringBoardHooks;
class TWWindow;

inline constexpr const char* kOverlayLibraryName = "Tarnwick10";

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

    // SBUserNotificationAlert and SBAlertItemsController, looked up by name at first use and
    // held, found or not, for the life of the process.
    std::optional<platform::ObjCClass*> userNotificationAlertClass;
    std::optional<platform::ObjCClass*> alertItemsControllerClass;

    Ref<TWWindow> window() const { return sharedWindow.lock(); }
    // The windows the library made; they live as long as the process.
    void keepWindow(const Ref<TWWindow>& window) { ownedWindows_.push_back(window); }

private:
    platform::Process& process_;
    std::unique_ptr<SpringBoardHooks> hooks_;
    std::vector<Ref<TWWindow>> ownedWindows_;
};

}  // namespace tarnwick
