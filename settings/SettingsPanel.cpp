/*
 * Implements the panel's entry point and the bundle interface the Settings process calls.
 * PreferenceBundleLoad creates the panel and registers the backend and page classes; afterwards
 * the host asks it by class name for pages and cells and by name for exported objects. settings()
 * rereads the bundle's two property lists at each call and turns them into the values the backend
 * client is configured with.
 */
#include "SettingsPanel.h"

#include "BackendSetUp.h"
#include "CustomizationPages.h"
#include "PFHeaderCell.h"
#include "PanelLog.h"
#include "RootListController.h"

#include "backend/Parse.h"
#include "backend/RestProtocol.h"
#include "foundation/DeviceFiles.h"
#include "runtime/Device.h"
#include "runtime/Process.h"

namespace tarnwick {

SettingsPanel::SettingsPanel(platform::Process& process, std::string bundlePath)
    : process_(process),
      bundlePath_(std::move(bundlePath)),
      globalQueue_(process.device().scheduler(), &process) {}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::load() {
    // The backend's classes are registered before the pages that use them.
    platform::registerBackendClasses(process_.runtime());
    process_.runtime().classFor<RootListController>();
    process_.runtime().classFor<CustomizeListController>();
    process_.runtime().classFor<BehaviorListController>();
    process_.runtime().classFor<PFHeaderCell>();
}

SettingsPanel* SettingsPanel::in(platform::Process& process) {
    // The process keeps libraries by name; the cast yields null when that name is not held by a
    // SettingsPanel, which is what makes in() return none.
    return const_cast<SettingsPanel*>(dynamic_cast<const SettingsPanel*>(process.library(kPanelLibraryName)));
}

std::string_view SettingsPanel::name() const { return kPanelLibraryName; }

Ref<PSListController> SettingsPanel::makeListController(std::string_view className) {
    // Only the three page classes of this bundle are made here; any other name gets null.
    if (className == RootListController::className) return process_.make<RootListController>();
    if (className == CustomizeListController::className) return process_.make<CustomizeListController>();
    if (className == BehaviorListController::className) return process_.make<BehaviorListController>();
    return nullptr;
}

Ref<PSTableCell> SettingsPanel::makeCell(std::string_view className, std::int64_t style,
                                         const std::optional<std::string>& reuseIdentifier,
                                         const Ref<PSSpecifier>& specifier) {
    // PFHeaderCell is the only cell this bundle makes; every other class name gets null.
    if (className != PFHeaderCell::className) return nullptr;
    return process_.make<PFHeaderCell>(style, reuseIdentifier)
        ->initWithStyleReuseIdentifierSpecifier(style, reuseIdentifier, specifier);
}

Ref<NSObject> SettingsPanel::exportedObject(std::string_view name) const {
    // The only object exported by name; it is null until a root page has loaded.
    if (name == "currentRootPage") return currentRootPage;
    return nullptr;
}

ParseClientConfiguration PanelSettings::clientConfiguration() const {
    // The application id is fixed in code; the other four fields come from the bundle's resources.
    return {kBackendApplicationId, clientKey, serverAddress, connectTimeoutSeconds, timeoutSeconds};
}

PanelSettings SettingsPanel::settings() const {
    // Both files are read at every call, so edits to the bundle show on the next call; either file
    // missing reads as none.
    auto backend = platform::dictionaryWithContentsOfFile(process_, bundlePath_ + "/Backend.plist");
    auto links = platform::dictionaryWithContentsOfFile(process_, bundlePath_ + "/Links.plist");
    auto text = [](const std::optional<platform::PlistDictionary>& resource, const char* key) {
        return resource ? resource->stringValue(key).value_or("") : std::string();
    };
    // Absent, zero or negative: the client's own bound.
    auto seconds = [&backend](const char* key, double fallback) {
        // A missing Backend.plist reads as 0 for every key, so both bounds fall back: a "timeout"
        // of 20 stays 20, one of -5 or 0 becomes the default.
        const double value = backend ? backend->doubleValue(key) : 0;
        return value > 0 ? value : fallback;
    };
    // A default-built configuration supplies the client's own bounds for the fallbacks.
    const ParseClientConfiguration defaults;
    return {text(backend, "clientKey"), text(backend, "serverAddress"),
            seconds("connectTimeout", defaults.connectTimeoutSeconds), seconds("timeout", defaults.timeoutSeconds),
            text(links, "donationAddress")};
}

}  // namespace tarnwick

extern "C" platform::PreferenceBundle* PreferenceBundleLoad(platform::Process& process, const std::string& bundlePath) {
    // The unique pointer frees the panel if load throws; once load succeeds, release hands
    // ownership to the caller.
    auto panel = std::make_unique<tarnwick::SettingsPanel>(process, bundlePath);
    panel->load();
    return panel.release();
}
