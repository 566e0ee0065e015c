/*
 * Supplies the shared steps for the settings tests: booting and unlocking a phone, putting a
 * Settings user's hand on it, and pointing the panel at the chosen backend. bootUnlocked must come
 * first, since it creates the user and the backend objects that the other helpers rely on. The
 * lookups (screen, settingsProcess, panel, rootPage, backend) throw std::logic_error when their
 * object is absent, so a test stops with a clear message instead of dereferencing null.
 * storedObjects and installationIdentifier work together: the device's identifier narrows the
 * server's objects to this phone's own.
 */
#include "settings/SettingsFixture.h"

#include "RootListController.h"
#include "SettingsPanel.h"
#include "TWHelper.h"

#include "device/Phone.h"
#include "preferences/SettingsApplication.h"

#include <algorithm>
#include <stdexcept>

namespace settings_testing {

// Lines run before "boot" go into the first launch, so preference keys set here are already in
// place when SpringBoard first reads them. The user and the backend are made only after the
// welcome alert is dismissed, which is why backend() and user() fail when called before this.
void SettingsFixture::bootUnlocked(std::initializer_list<std::string> setUp) {
    run(setUp);
    run({"boot", "unlock"});
    // Exactly one alert is expected, the welcome one, before it is dismissed.
    EXPECT_EQ(inspect()["springboard"]["alerts"].size(), 1u) << "the welcome alert";
    run("alert dismiss");
    user_ = std::make_unique<sim::SettingsUser>(device(), simulator_->touchscreen("settings"));
    backend_ = std::make_unique<testing_support::BackendUnderTest>(backendKind_, device(), backendServer());
    // The embedded backend gets no settings file here; only the other kinds have their address and
    // key written into the device.
    if (backendKind_ != testing_support::BackendKind::embedded) pointPanelAt(backend_->address(), backend_->clientKey());
}

testing_support::BackendUnderTest& SettingsFixture::backend() const {
    if (!backend_) throw std::logic_error("the device has not booted");
    return *backend_;
}

// The dictionary holds just the two keys. Each call replaces the whole file, so a later call
// undoes an earlier one.
void SettingsFixture::pointPanelAt(const std::string& address, const std::string& clientKey) const {
    platform::PlistDictionary settings;
    settings.setString("serverAddress", address);
    settings.setString("clientKey", clientKey);
    settings.writeToFile(hostPath(testing_support::BackendUnderTest::kBackendSettings), false);
}

// Each entry is a break step, a mend step and the trace text expected in between; callers run them
// in that order. The stopped server's expected text ends at the opening quote because the message
// after it varies.
std::vector<SettingsFixture::BackendFailure> SettingsFixture::backendFailures() {
    return {
        {"no network", [this] { run("network off"); }, [this] { run("network on"); },
         "no answer, error 100 \"The Internet connection appears to be offline.\""},
        {"a client key the server refuses",
         [this] { pointPanelAt(backend().address(), std::string(32, '0')); },
         [this] { pointPanelAt(backend().address(), backend().clientKey()); }, "HTTP 403, error 403 \"unauthorized\""},
        {"a server that is stopped",
         [this] {
             pointPanelAt(backend().stoppableAddress(), backend().clientKey());
             backend().stop();
         },
         [this] { backend().start(); }, "no answer, error 100 \""},
    };
}

void BackendSettingsFixture::SetUp() {
    // The real-server variant skips itself when BackendUnderTest reports it unavailable. Otherwise
    // useBackend runs before any test body reaches bootUnlocked.
    if (!testing_support::BackendUnderTest::available(GetParam())) GTEST_SKIP() << "no real server named in the environment";
    useBackend(GetParam());
}

void SettingsFixture::openPanel() {
    user().openPanel("Tarnwick");
    // One simulated second lets the panel's backend set-up and lookups finish before the test
    // reads the page.
    device().advance(1);
}

sim::SettingsScreen SettingsFixture::screen() const {
    auto shown = user().screen();
    if (!shown) throw std::logic_error("the Settings application is not running");
    return *shown;
}

std::optional<std::string> SettingsFixture::rowValue(const std::string& title) const {
    // Group rows are skipped, so a section heading with the same title never answers. The first
    // matching row wins.
    for (const auto& row : screen().page.rows)
        if (row.title == title && row.kind != "group") return row.value;
    // A missing row is recorded as a failure but the test goes on, getting nullopt as the value.
    ADD_FAILURE() << "no row \"" << title << "\" on the page \"" << screen().page.title << "\"";
    return std::nullopt;
}

platform::Process& SettingsFixture::settingsProcess() const {
    platform::Process* process = device().applicationProcess(kSettingsBundleIdentifier);
    if (!process) throw std::logic_error("the Settings application is not running");
    return *process;
}

tarnwick::SettingsPanel& SettingsFixture::panel() const {
    tarnwick::SettingsPanel* panel = tarnwick::SettingsPanel::in(settingsProcess());
    if (!panel) throw std::logic_error("TarnwickPreferences is not loaded into Settings");
    return *panel;
}

tarnwick::RootListController& SettingsFixture::rootPage() const {
    if (!panel().currentRootPage) throw std::logic_error("no root page has loaded");
    return *panel().currentRootPage;
}

std::vector<platform::BackendFields> SettingsFixture::storedObjects(const std::string& className) const {
    nlohmann::json where = nlohmann::json::object();
    // Without an identifier the filter stays an empty object, which selects every object of the
    // class.
    if (auto identifier = installationIdentifier()) where["deviceId"] = *identifier;
    std::vector<platform::BackendFields> objects;
    for (const nlohmann::json& object : backend().stored(className, where)) {
        platform::BackendFields fields;
        for (const auto& [key, value] : object.items())
            if (value.is_string() && key != "objectId" && key != "createdAt" && key != "updatedAt") fields[key] = value;
        objects.push_back(std::move(fields));
    }
    return objects;
}

std::optional<std::string> SettingsFixture::installationIdentifier() const {
    return tarnwick::TWHelper::makeUUID(springBoard());
}

std::size_t SettingsFixture::timesLogged(const std::string& text) const {
    // Only whole lines equal to the text count; a line that merely contains it does not.
    const auto lines = logLines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
}

}  // namespace settings_testing
