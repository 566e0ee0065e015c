// A booted, unlocked phone with the settings panel installed, and a person's hand on its
// Settings application.
#pragma once

#include "support/BackendServers.h"
#include "support/DeviceFixture.h"

#include "SettingsUser.h"

#include "backend/RestProtocol.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {
class RootListController;
class SettingsPanel;
}  // namespace tarnwick

namespace settings_testing {

class SettingsFixture : public testing_support::DeviceFixture {
protected:
    // Boots after the set-up lines (the first launch writes the preference file and the
    // installation identifier), unlocks and dismisses the welcome alert. The panel then talks
    // to the server useBackend chose: the embedded one unless a test chose another.
    void bootUnlocked(std::initializer_list<std::string> setUp = {});
    void useBackend(testing_support::BackendKind kind) { backendKind_ = kind; }
    testing_support::BackendUnderTest& backend() const;
    // Writes the panel's Backend.plist in the device: the server it sends to, with which key.
    void pointPanelAt(const std::string& address, const std::string& clientKey) const;
    // Opens the Tarnwick panel and lets the backend set-up and its lookups finish.
    void openPanel();

    // The ways a request to the backend fails (no network, a refused key, a stopped server),
    // each with the step that mends it and what the trace says came of a request meanwhile
    // (its start where the network's words vary).
    struct BackendFailure {
        const char* name;
        std::function<void()> breakIt, mendIt;
        std::string traced;
    };
    std::vector<BackendFailure> backendFailures();

    sim::SettingsUser& user() const { return *user_; }
    sim::SettingsScreen screen() const;
    // The value the row titled so shows on the page on top; a failure when there is no such row.
    std::optional<std::string> rowValue(const std::string& title) const;

    platform::Process& settingsProcess() const;
    tarnwick::SettingsPanel& panel() const;
    tarnwick::RootListController& rootPage() const;

    // The server's objects of a class that carry the device's identifier (every object of
    // the class while the device has none), as their string fields.
    std::vector<platform::BackendFields> storedObjects(const std::string& className) const;
    std::optional<std::string> installationIdentifier() const;
    std::size_t timesLogged(const std::string& text) const;

private:
    std::unique_ptr<sim::SettingsUser> user_;
    testing_support::BackendKind backendKind_ = testing_support::BackendKind::embedded;
    std::unique_ptr<testing_support::BackendUnderTest> backend_;
};

// A settings test that runs once against each server; the real server's variant is skipped
// where the environment names none.
class BackendSettingsFixture : public SettingsFixture, public testing::WithParamInterface<testing_support::BackendKind> {
protected:
    void SetUp() override;
};

}  // namespace settings_testing
