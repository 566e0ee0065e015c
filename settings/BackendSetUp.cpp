/*
 * Runs the backend set-up that a root page starts. The client is configured off the main thread.
 * Then, synchronously on the main thread, the page's rows are rebuilt and the device's install
 * record is looked up and created when absent. The preference file is marked done once that
 * record's save succeeds. The queued work holds the page until the main-thread step has run.
 */
#include "BackendSetUp.h"

#include "PanelLog.h"
#include "RootListController.h"
#include "SettingsPanel.h"
#include "TWHelper.h"

#include "backend/PFObject.h"
#include "backend/PFQuery.h"
#include "backend/Parse.h"

namespace tarnwick {

namespace {

constexpr const char* kDeviceIdField = "deviceId";
constexpr const char* kInstallationCompleted = "installationCompleted";

void installSaved(platform::Process& process, bool succeeded) {
    // A failed save writes no flag, so a later page load looks the install up again.
    if (!succeeded) return;
    auto settings = TWHelper::settings(process);
    if (!settings) return;
    settings->setBool(kInstallationCompleted, true);
    TWHelper::writeDictionary(process, *settings, TWHelper::settingsPath(process));
}

void installLookedUp(platform::Process& process, const std::vector<Ref<PFObject>>& objects, const Ref<NSError>& error) {
    // An error or an existing install creates nothing; only an empty, error-free result makes a
    // new record.
    if (error || !objects.empty()) return;
    writePanelLog(process, 421, LogLevel::warn, "Creating new tracked install!");
    auto install = PFObject::objectWithClassName(process, kInstallsClass);
    install->setObjectForKey(TWHelper::makeUUID(process), kDeviceIdField);
    install->saveInBackgroundWithBlock(
        [&process](bool succeeded, const Ref<NSError>&) { installSaved(process, succeeded); });
}

// On the main thread, with the page.
void continueSetUp(RootListController& page) {
    page.reloadSpecifiers();
    platform::Process& process = page.process();
    // The flag's presence alone ends the set-up, and its value is not read; the rows have been
    // rebuilt first either way.
    if (auto settings = TWHelper::settings(process); settings && settings->contains(kInstallationCompleted)) return;
    // Nothing to look up before the overlay has stored the device's identifier; a later load
    // of the page looks again.
    const auto identifier = TWHelper::makeUUID(process);
    if (!identifier) return;
    auto query = PFQuery::queryWithClassName(process, kInstallsClass);
    query->whereKeyEqualTo(kDeviceIdField, *identifier);
    query->findObjectsInBackgroundWithBlock(
        [&process](const std::vector<Ref<PFObject>>& objects, const Ref<NSError>& error) {
            installLookedUp(process, objects, error);
        });
}

}  // namespace

void startBackendSetUp(const Ref<RootListController>& page) {
    platform::Process& process = page->process();
    SettingsPanel* panel = SettingsPanel::in(process);
    if (!panel) return;
    // The panel's settings are copied here and travel by value to the background thread.
    const PanelSettings settings = panel->settings();
    // Taken here: the background thread may not look anything up in the process.
    Parse* client = Parse::client(process).get();
    panel->globalQueue().async(
        [page, client, settings](platform::BackgroundThreads::MainQueueHandle& main) mutable {
            if (client) client->initializeWithConfiguration(settings.clientConfiguration());
            // sync makes the background thread wait until the page step has run on the main
            // thread.
            main.sync([page = std::move(page)] { continueSetUp(*page); });
        });
}

}  // namespace tarnwick
