// Install tracking: the first load of the root page records the device's install in the
// backend once and marks the preference file; the backend's set-up is repeated at every load.
// The behaviour that depends on the server runs against the embedded server and a real one.
#include "settings/SettingsFixture.h"
#include "support/PlistWithNul.h"
#include "support/SilentServer.h"

#include "TWHelper.h"

#include "backend/Parse.h"
#include "core/DeviceConfig.h"
#include "device/Phone.h"

namespace settings_testing {

using testing_support::kPreferencesFile;
namespace {

constexpr const char* kWarning = "[TarnwickPreferences: prefs-RootListController:421] WARN: Creating new tracked install!";

template <class Base>
class InstallTrackingSteps : public Base {
protected:
    void openAgain() {
        this->user().goBack();
        this->user().tapRow("Tarnwick");
        this->device().advance(1);
    }
    std::optional<bool> flag() const {
        auto preferences = this->readPlist(kPreferencesFile);
        if (!preferences || !preferences->contains("installationCompleted")) return std::nullopt;
        return preferences->boolValue("installationCompleted");
    }
    std::size_t installs() const { return this->storedObjects("Installs").size(); }
    std::size_t warnings() const { return this->timesLogged(kWarning); }
};

using InstallTracking = InstallTrackingSteps<BackendSettingsFixture>;
using InstallTrackingOnTheDevice = InstallTrackingSteps<SettingsFixture>;

TEST_P(InstallTracking, TheFirstLoadRecordsTheInstallOnceAndLaterLoadsLookNothingUp) {
    bootUnlocked();
    openPanel();

    const auto identifier = installationIdentifier();
    ASSERT_TRUE(identifier);
    const auto recorded = storedObjects("Installs");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0], (platform::BackendFields{{"deviceId", *identifier}}));
    EXPECT_EQ(warnings(), 1u);
    EXPECT_EQ(flag(), true);

    // Had the next load looked up an identifier the backend does not hold, it would have
    // recorded it.
    platform::PlistDictionary identifiers;
    identifiers.setString("UUID", platform::makeUUIDString());
    identifiers.writeToFile(hostPath(tarnwick::TWHelper::identifierStorePath(springBoard())), false);
    openAgain();
    EXPECT_EQ(installs(), 0u);
    EXPECT_EQ(warnings(), 1u);
}

TEST_P(InstallTracking, AnInstallTheBackendHoldsAlreadyIsLookedUpAtEveryLoadAndNeverMarked) {
    bootUnlocked();
    const auto identifier = installationIdentifier();
    ASSERT_TRUE(identifier);
    ASSERT_EQ(backend().probe().create("Installs", {{"deviceId", *identifier}}).status, 201);
    openPanel();
    openAgain();

    EXPECT_EQ(installs(), 1u);
    EXPECT_EQ(warnings(), 0u);
    EXPECT_EQ(flag(), std::nullopt);
}

TEST_P(InstallTracking, AFailedLookupRecordsNothingAndTheNextLoadLooksAgain) {
    for (const auto& c : this->backendFailures()) {
        SCOPED_TRACE(c.name);
        // A new device: a new identifier.
        std::filesystem::remove_all(root());
        restartSimulator(true);
        const std::size_t tracedBefore = backendTraces().size();
        auto traces = [&] {
            const auto all = backendTraces();
            return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(tracedBefore), all.end());
        };
        bootUnlocked();
        c.breakIt();
        openPanel();
        EXPECT_EQ(warnings(), 0u);
        EXPECT_EQ(flag(), std::nullopt);
        // The panel stays silent; the operator's trace says why.
        const auto failed = traces();
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_TRUE(failed[0].starts_with("trace: backend GET Installs: " + c.traced)) << failed[0];

        c.mendIt();
        EXPECT_EQ(installs(), 0u);
        openAgain();
        EXPECT_EQ(installs(), 1u);
        EXPECT_EQ(flag(), true);
        EXPECT_EQ(traces(), (std::vector<std::string>{failed[0], "trace: backend GET Installs: HTTP 200",
                                                      "trace: backend POST Installs: HTTP 201"}));
    }
}

TEST_P(InstallTracking, AFailedSaveLeavesTheFlagAbsentAndEveryOtherKeyIntactThenTheNextLoadRecords) {
    bootUnlocked({"prefs set theme string Blue.theme", "prefs set quickSwitchItemCount int 4"});
    const auto before = readPlist(kPreferencesFile).value().serialize(platform::PlistFormat::xml);

    // The lookup's answer is on its way when the network goes: the save that follows it fails.
    user().openPanel("Tarnwick");
    device().runUntilIdle();
    run("network off");
    device().advance(1);
    EXPECT_EQ(warnings(), 1u);
    EXPECT_EQ(installs(), 0u);
    EXPECT_EQ(flag(), std::nullopt);
    EXPECT_EQ(readPlist(kPreferencesFile).value().serialize(platform::PlistFormat::xml), before);

    run("network on");
    openAgain();
    EXPECT_EQ(installs(), 1u);
    EXPECT_EQ(warnings(), 2u);
    EXPECT_EQ(flag(), true);
}

TEST_P(InstallTracking, WithoutAPreferenceFileTheInstallIsSavedButNeverMarked) {
    bootUnlocked();
    run("prefs remove-file");
    openPanel();
    openAgain();
    EXPECT_EQ(installs(), 1u);
    EXPECT_EQ(warnings(), 1u);
    EXPECT_FALSE(readPlist(kPreferencesFile));
}

INSTANTIATE_TEST_SUITE_P(Servers, InstallTracking, testing_support::kEveryBackend, testing_support::backendName);

TEST_F(InstallTrackingOnTheDevice, AnyValueOfTheFlagEndsTracking) {
    run("prefs set installationCompleted bool NO");
    bootUnlocked();
    openPanel();
    EXPECT_EQ(installs(), 0u);
    EXPECT_EQ(warnings(), 0u);
    EXPECT_EQ(flag(), false);
}

TEST_F(InstallTrackingOnTheDevice, AnInstallTheStoreCannotReadBackFailsTheLookupAndIsNeverRecordedAgain) {
    bootUnlocked();
    const auto identifier = installationIdentifier();
    ASSERT_TRUE(identifier);
    ASSERT_TRUE(testing_support::storeUnreadableObject(device(), "Installs", {{"deviceId", *identifier}}));
    openPanel();
    openAgain();

    EXPECT_EQ(warnings(), 0u);
    EXPECT_EQ(flag(), std::nullopt);
    const auto installs = inspect()["backend"]["twserver"]["Installs"];
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].value("unreadable", false), true);
}

TEST_F(InstallTrackingOnTheDevice, NothingIsLookedUpBeforeTheDeviceHasAnIdentifier) {
    simulator_->config().vendorIdentifier.reset();
    bootUnlocked();
    openPanel();
    EXPECT_EQ(installationIdentifier(), std::nullopt);
    EXPECT_EQ(installs(), 0u);
    EXPECT_EQ(flag(), std::nullopt);
}

TEST_F(InstallTrackingOnTheDevice, EveryLoadInitialisesTheClientAgainWithThePanelsSettings) {
    bootUnlocked();
    openPanel();
    Ref<Parse> client = Parse::client(settingsProcess());
    client->initializeWithConfiguration({"twserver", "ffffffffffffffffffffffffffffffff", "https://elsewhere.example"});
    openAgain();
    const auto configuration = client->currentConfiguration();
    ASSERT_TRUE(configuration);
    const auto settings = readPlist(testing_support::BackendUnderTest::kBackendSettings).value();
    EXPECT_EQ(configuration->applicationId, "twserver");
    EXPECT_EQ(configuration->clientKey, settings.stringValue("clientKey"));
    EXPECT_EQ(configuration->server, settings.stringValue("serverAddress"));
    EXPECT_EQ(configuration->connectTimeoutSeconds, 10);
    EXPECT_EQ(configuration->timeoutSeconds, 30);
}

TEST_F(InstallTrackingOnTheDevice, AClientKeyHoldingANulIsNoKeyAndNothingIsSent) {
    bootUnlocked();
    const auto settings = readPlist(testing_support::BackendUnderTest::kBackendSettings).value();
    const std::string key = settings.stringValue("clientKey").value();
    writeFile(testing_support::BackendUnderTest::kBackendSettings,
              "<plist version=\"1.0\"><dict><key>serverAddress</key><string>" +
                  settings.stringValue("serverAddress").value() + "</string><key>clientKey</key><string>" +
                  key.substr(0, 8) + std::string(1, '\0') + key.substr(8) + "</string></dict></plist>");
    openPanel();
    EXPECT_FALSE(Parse::client(settingsProcess())->currentConfiguration());
    EXPECT_EQ(installs(), 0u);
    EXPECT_EQ(flag(), std::nullopt);
}

TEST_F(InstallTrackingOnTheDevice, SettingsTheClientRefusesLeaveItWithThoseOfTheLoadBefore) {
    using testing_support::kNul;
    bootUnlocked();
    openPanel();
    const Ref<Parse> client = Parse::client(settingsProcess());
    const ParseClientConfiguration before = client->currentConfiguration().value();
    // Each would be taken, and differ from before, were it cut at its NUL.
    const std::string otherKey(32, '0');
    const std::string elsewhere = "https://elsewhere.example";
    const std::vector<std::pair<const char*, std::map<std::string, std::string>>> cases{
        {"a NUL in the client key", {{"clientKey", otherKey + kNul + "0"}, {"serverAddress", before.server}}},
        {"a NUL in the address", {{"clientKey", before.clientKey}, {"serverAddress", elsewhere + kNul + "/parse"}}},
        {"a user name and password",
         {{"clientKey", before.clientKey}, {"serverAddress", "https://user:secret@elsewhere.example/parse"}}},
        {"a query", {{"clientKey", before.clientKey}, {"serverAddress", before.server + "?x=1"}}},
    };
    for (const auto& [name, settings] : cases) {
        SCOPED_TRACE(name);
        writeFile(testing_support::BackendUnderTest::kBackendSettings,
                  testing_support::binaryPlistWithNuls(settings));
        openAgain();
        const auto configuration = client->currentConfiguration();
        ASSERT_TRUE(configuration);
        EXPECT_EQ(configuration->clientKey, before.clientKey);
        EXPECT_EQ(configuration->server, before.server);
    }
}

TEST_F(InstallTrackingOnTheDevice, ATimeoutBelowAMillisecondStillEndsALookupThatIsNeverAnswered) {
    const testing_support::SilentServer silent;
    restartSimulator(true);
    bootUnlocked();
    auto settings = readPlist(testing_support::BackendUnderTest::kBackendSettings).value();
    settings.setString("serverAddress", silent.address());
    settings.setReal("timeout", 0.0004);
    settings.writeToFile(hostPath(testing_support::BackendUnderTest::kBackendSettings), false);
    openPanel();
    const auto traces = backendTraces();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_TRUE(traces[0].starts_with("trace: backend GET Installs: no answer, error 100 ")) << traces[0];
    EXPECT_NE(traces[0].find("timed out"), std::string::npos) << traces[0];
}

TEST_F(InstallTrackingOnTheDevice, TheBoundsOfARequestAreSettingsOfThePanel) {
    bootUnlocked();
    auto settings = readPlist(testing_support::BackendUnderTest::kBackendSettings).value();
    settings.setReal("connectTimeout", 2.5);
    settings.setReal("timeout", 7);
    settings.writeToFile(hostPath(testing_support::BackendUnderTest::kBackendSettings), false);
    openPanel();
    const auto configuration = Parse::client(settingsProcess())->currentConfiguration().value();
    EXPECT_EQ(configuration.connectTimeoutSeconds, 2.5);
    EXPECT_EQ(configuration.timeoutSeconds, 7);
}

}  // namespace
}  // namespace settings_testing
