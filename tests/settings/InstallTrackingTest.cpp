// Install tracking: the first load of the root page records the device's install in the
// backend once and marks the preference file; the backend's set-up is repeated at every load.
#include "settings/SettingsFixture.h"

#include "Installer.h"

#include "backend/Parse.h"
#include "device/Device.h"

#include <filesystem>
#include <functional>

namespace settings_testing {
namespace {

constexpr const char* kPreferencesFile = "/var/mobile/Library/Preferences/com.veskaro.tarnwick-preferences.plist";
constexpr const char* kBackendSettings = "/Library/PreferenceBundles/TarnwickPreferences.bundle/Backend.plist";
constexpr const char* kWarning = "[TarnwickPreferences: prefs-RootListController:421] WARN: Creating new tracked install!";

class InstallTracking : public SettingsFixture {
protected:
    void openAgain() {
        user().goBack();
        user().tapRow("Tarnwick");
        device().advance(1);
    }
    std::optional<bool> flag() const {
        auto preferences = readPlist(kPreferencesFile);
        if (!preferences || !preferences->contains("installationCompleted")) return std::nullopt;
        return preferences->boolValue("installationCompleted");
    }
    // The hosted store as a fresh device has it: nothing stored.
    void forgetEveryObject() {
        std::filesystem::copy_file(sim::findPackage().value() / ".simulator/backend.plist",
                                   hostPath("/.simulator/backend.plist"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void storeInstall(const std::string& deviceId) {
        auto backend = readPlist(kBackendSettings).value();
        device().backendServer().create({*backend.stringValue("serverAddress"), "twserver", *backend.stringValue("clientKey")},
                                        "Installs", {{"deviceId", deviceId}});
    }
};

TEST_F(InstallTracking, TheFirstLoadRecordsTheInstallOnceAndLaterLoadsLookNothingUp) {
    bootUnlocked();
    openPanel();

    const auto identifier = installationIdentifier();
    ASSERT_TRUE(identifier);
    const auto installs = storedObjects("Installs");
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].fields, (platform::BackendFields{{"deviceId", *identifier}}));
    EXPECT_EQ(timesLogged(kWarning), 1u);
    EXPECT_EQ(flag(), true);

    // Had the next load looked the install up, it would have recorded it again.
    forgetEveryObject();
    openAgain();
    EXPECT_TRUE(storedObjects("Installs").empty());
    EXPECT_EQ(timesLogged(kWarning), 1u);
}

TEST_F(InstallTracking, AnInstallTheBackendHoldsAlreadyIsLookedUpAtEveryLoadAndNeverMarked) {
    bootUnlocked();
    const auto identifier = installationIdentifier();
    ASSERT_TRUE(identifier);
    storeInstall(*identifier);
    openPanel();
    openAgain();

    EXPECT_EQ(storedObjects("Installs").size(), 1u);
    EXPECT_EQ(timesLogged(kWarning), 0u);
    EXPECT_EQ(flag(), std::nullopt);
}

TEST_F(InstallTracking, AnyValueOfTheFlagEndsTracking) {
    run("prefs set installationCompleted bool NO");
    bootUnlocked();
    openPanel();
    EXPECT_TRUE(storedObjects("Installs").empty());
    EXPECT_EQ(flag(), false);
}

TEST_F(InstallTracking, AFailedLookupCreatesNothingAndTheNextLoadLooksAgain) {
    struct Case {
        const char* name;
        std::function<void()> breakIt, mendIt;
    };
    const std::string clientKey = "0123456789abcdef0123456789abcdef";
    const std::vector<Case> cases{
        {"no network", [this] { device().setNetworkOn(false); }, [this] { device().setNetworkOn(true); }},
        {"a wrong client key", [this, clientKey] { device().backendServer().hostApplication("twserver", clientKey); },
         [this] {
             device().backendServer().hostApplication("twserver", *readPlist(kBackendSettings)->stringValue("clientKey"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartSimulator();
        std::filesystem::remove_all(root());
        bootUnlocked();
        c.breakIt();
        openPanel();
        EXPECT_TRUE(storedObjects("Installs").empty());
        EXPECT_EQ(timesLogged(kWarning), 0u);
        EXPECT_EQ(flag(), std::nullopt);

        c.mendIt();
        openAgain();
        EXPECT_EQ(storedObjects("Installs").size(), 1u);
        EXPECT_EQ(flag(), true);
    }
}

TEST_F(InstallTracking, WithoutAPreferenceFileTheInstallIsSavedButNeverMarked) {
    bootUnlocked();
    run("prefs remove-file");
    openPanel();
    openAgain();
    EXPECT_EQ(storedObjects("Installs").size(), 1u);
    EXPECT_EQ(timesLogged(kWarning), 1u);
    EXPECT_FALSE(readPlist(kPreferencesFile));
}

TEST_F(InstallTracking, NothingIsLookedUpBeforeTheDeviceHasAnIdentifier) {
    simulator_->config().vendorIdentifier.reset();
    bootUnlocked();
    openPanel();
    EXPECT_EQ(installationIdentifier(), std::nullopt);
    EXPECT_TRUE(storedObjects("Installs").empty());
    EXPECT_EQ(flag(), std::nullopt);
}

TEST_F(InstallTracking, EveryLoadInitialisesTheClientAgainWithThePanelsSettings) {
    bootUnlocked();
    openPanel();
    Ref<Parse> client = Parse::client(settingsProcess());
    client->initializeWithConfiguration({"twserver", "ffffffffffffffffffffffffffffffff", "https://elsewhere.example"});
    openAgain();
    const auto configuration = client->currentConfiguration();
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->applicationId, "twserver");
    EXPECT_EQ(configuration->clientKey, readPlist(kBackendSettings)->stringValue("clientKey"));
    EXPECT_EQ(configuration->server, readPlist(kBackendSettings)->stringValue("serverAddress"));
}

}  // namespace
}  // namespace settings_testing
