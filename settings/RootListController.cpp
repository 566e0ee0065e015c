/*
 * Implements the root page's actions and the theme lists its specifiers ask for by message name.
 * registerMethods binds each selector to a member through a lambda, so a message sent by name
 * reaches the C++ object. viewDidLoad records the page in the panel, starts the backend set-up and
 * adds the Respring button; Respring goes through a confirmation alert before spawning killall,
 * and the two report actions hand the page to presentReportForm.
 */
#include "RootListController.h"

#include "BackendSetUp.h"
#include "PanelLog.h"
#include "ReportForms.h"
#include "SettingsPanel.h"
#include "TWHelper.h"

#include "backend/Parse.h"
#include "device/Kernel.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"

namespace tarnwick {

namespace {

constexpr const char* kThemeSuffix = ".theme";

// Removes every occurrence, not just a suffix, resuming the search where the last piece was cut:
// "Dark.theme" gives "Dark", "a.themes.theme" gives "as".
std::string withoutEvery(std::string text, const std::string& piece) {
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
    return text;
}

}  // namespace

// Each lambda only forwards to the member of the same name; the selector strings come from the
// constants in the header, so a renamed member needs no change here.
void RootListController::registerMethods(platform::ObjCClass& cls) {
    kThemeTitles.define(cls, [](RootListController& self) { return self.themeTitles(); });
    kThemeValues.define(cls, [](RootListController& self) { return self.themeValues(); });
    kReportBug.define(cls, [](RootListController& self) { self.reportBug(); });
    kFeatureRequest.define(cls, [](RootListController& self) { self.featureRequest(); });
    kDonate.define(cls, [](RootListController& self) { self.donate(); });
    kConfirmRespring.define(cls, [](RootListController& self, const Ref<NSObject>& sender) { self.confirmRespring(sender); });
    kConnected.define(cls, [](RootListController& self) { return self.connected(); });
}

void RootListController::viewDidLoad() {
    // The superclass loads the specifiers first; the rest relies on the page being set up.
    PSListController::viewDidLoad();
    const Ref<RootListController> self = ref<RootListController>();
    // The set-up runs before the page is recorded, so a report confirmation that arrives meanwhile
    // may still go to an earlier root page.
    startBackendSetUp(self);
    if (SettingsPanel* panel = SettingsPanel::in(process())) panel->currentRootPage = self;
    // The button's target is the page and its action the "confirmRespring:" selector, which
    // registerMethods binds, so a tap arrives as a message with the button as sender.
    navigationItem()->setRightBarButtonItem(process().make<UIBarButtonItem>(
        "Respring", UIBarButtonItemStylePlain, self, std::string(kConfirmRespring.selector)));
}

std::vector<Ref<PSSpecifier>> RootListController::specifiers() {
    // Replaces the stored list at every call; the caller receives a copy of it.
    _specifiers = loadSpecifiersFromPlistNameTarget("Root", ref<NSObject>());
    return _specifiers;
}

std::optional<std::vector<std::string>> RootListController::themeValues() {
    return process().device().files().contentsOfDirectoryAtPath(TWHelper::themesPath());
}

std::optional<std::vector<std::string>> RootListController::themeTitles() {
    // Built from the same listing as themeValues, so title i names value i as long as the folder
    // does not change between the two calls.
    auto titles = themeValues();
    if (!titles) return std::nullopt;
    for (std::string& title : *titles) title = withoutEvery(title, kThemeSuffix);
    return titles;
}

void RootListController::confirmRespring(const Ref<NSObject>&) {
    writePanelTrace(process(), "[Tarnwick] confirm respring");
    auto alert = process().make<UIAlertController>("Alert", "Are you sure you want to respring?",
                                                   UIAlertControllerStyleAlert);
    alert->addAction(process().make<UIAlertAction>("Cancel", UIAlertActionStyleCancel, nullptr));
    // A weak reference, so the alert's action does not keep a dismissed page alive; if the page is
    // gone by the time "Respring" is tapped, nothing happens.
    const WeakRef<RootListController> page = ref<RootListController>();
    alert->addAction(process().make<UIAlertAction>("Respring", UIAlertActionStyleDestructive,
                                                   [page](const Ref<UIAlertAction>&) {
                                                       if (auto self = page.lock()) self->respring();
                                                   }));
    presentViewControllerAnimated(alert, true);
}

void RootListController::respring() {
    writePanelTrace(process(), "[Tarnwick] respring...");
    pid_t pid = 0;
    // posix_spawn takes its arguments as non-const char*, hence writable copies of the strings.
    char program[] = "killall";
    char target[] = "backboardd";
    char* const arguments[] = {program, target, nullptr};
    // The child's pid is filled in but the call does not wait for killall to finish.
    platform::posix_spawn(process(), &pid, "/usr/bin/killall", nullptr, nullptr, arguments, nullptr);
}

void RootListController::donate() {
    const SettingsPanel* panel = SettingsPanel::in(process());
    // Both the application and the panel must be present; the address is whatever Links.plist
    // holds, empty when the key is missing.
    if (const Ref<UIApplication> application = UIApplication::sharedApplication(process()); application && panel)
        application->openURL(panel->settings().donationAddress);
}

void RootListController::reportBug() { presentReportForm(*this, kBugReportForm); }

void RootListController::featureRequest() { presentReportForm(*this, kFeatureRequestForm); }

bool RootListController::connected() {
    const SettingsPanel* panel = SettingsPanel::in(process());
    const Ref<Parse> client = Parse::client(process());
    // Through the client, which refuses the addresses it would not send to.
    const bool answered =
        panel && client && client->loadHealthAddress(panel->settings().clientConfiguration()).has_value();
    // 457 is the fixed tag that readers of the log match on, giving "[TarnwickPreferences:
    // prefs-RootListController:457] WARN: No network connection!!!!!".
    if (!answered) writePanelLog(process(), 457, LogLevel::warn, "No network connection!!!!!");
    return answered;
}

}  // namespace tarnwick
