// TarnwickPreferences' instance in the Settings process it is loaded into: the settings
// bundle's code there. It holds what the panel keeps for the process (the root page loaded
// last, the global queue its background set-up runs on), makes the bundle's pages and cells
// by class name, and reads the panel's own settings from the bundle's resources.
#pragma once

#include "backend/RestProtocol.h"
#include "foundation/BackgroundThreads.h"
#include "preferences/PreferenceBundle.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnwick {

class RootListController;

// The panel's settings, resources of its bundle: "Backend.plist" (the backend's client key,
// its server address with the mount path, and optionally the bounds of a request in seconds,
// "connectTimeout" and "timeout") and "Links.plist" (the donation page).
struct PanelSettings {
    std::string clientKey;
    std::string serverAddress;
    double connectTimeoutSeconds;
    double timeoutSeconds;
    std::string donationAddress;

    // What the backend client is initialised with, and the connection check loads through it.
    ParseClientConfiguration clientConfiguration() const;
};

class SettingsPanel : public platform::PreferenceBundle {
public:
    SettingsPanel(platform::Process& process, std::string bundlePath);
    ~SettingsPanel() override;

    // The panel's classes, and those of the backend client it links.
    void load();

    // The panel's instance in a process; none where it is not loaded.
    static SettingsPanel* in(platform::Process& process);

    platform::Process& process() const { return process_; }
    std::string_view name() const override;
    const std::string& bundlePath() const override { return bundlePath_; }
    Ref<PSListController> makeListController(std::string_view className) override;
    Ref<PSTableCell> makeCell(std::string_view className, std::int64_t style,
                              const std::optional<std::string>& reuseIdentifier,
                              const Ref<PSSpecifier>& specifier) override;
    Ref<NSObject> exportedObject(std::string_view name) const override;

    // Read afresh from the bundle at every call; a missing resource or key reads as empty.
    PanelSettings settings() const;

    // The global concurrent queue of default priority.
    platform::BackgroundThreads& globalQueue() { return globalQueue_; }

    // The root page whose viewDidLoad ran last; never cleared.
    Ref<RootListController> currentRootPage;

private:
    platform::Process& process_;
    std::string bundlePath_;
    platform::BackgroundThreads globalQueue_;
};

}  // namespace tarnwick
