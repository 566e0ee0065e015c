// A booted, unlocked phone with the settings panel installed, and a person's hand on its
// Settings application.
#pragma once

#include "support/DeviceFixture.h"

#include "backend/BackendServer.h"
#include "preferences/SettingsUser.h"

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
    // installation identifier), unlocks and dismisses the welcome alert.
    void bootUnlocked(std::initializer_list<std::string> setUp = {});
    // Opens the Tarnwick panel and lets the backend set-up and its lookups finish.
    void openPanel();

    platform::SettingsUser& user() const { return *user_; }
    platform::SettingsScreen screen() const;
    // The value the row titled so shows on the page on top; a failure when there is no such row.
    std::optional<std::string> rowValue(const std::string& title) const;

    platform::Process& settingsProcess() const;
    tarnwick::SettingsPanel& panel() const;
    tarnwick::RootListController& rootPage() const;

    std::vector<platform::BackendObject> storedObjects(const std::string& className) const;
    std::optional<std::string> installationIdentifier() const;
    std::size_t timesLogged(const std::string& text) const;

private:
    std::unique_ptr<platform::SettingsUser> user_;
};

}  // namespace settings_testing
