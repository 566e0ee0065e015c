// The backend client against the simulated hosted store: configuration, requests on worker
// threads whose completions come back on the main queue a round trip later, the store's
// refusals, and the fields it will not take.
#include "support/DeviceFixture.h"

#include "backend/PFObject.h"
#include "backend/PFQuery.h"
#include "backend/Parse.h"
#include "backend/URLLoading.h"
#include "device/Device.h"

namespace {

constexpr const char* kServer = "https://store.example/parse";
constexpr const char* kKey = "00112233445566778899aabbccddeeff";

class BackendClient : public testing_support::DeviceFixture {
protected:
    void SetUp() override {
        run("boot");
        platform::registerBackendClasses(process().runtime());
        device().backendServer().setServerAddress(kServer);
        device().backendServer().hostApplication("app", kKey);
        client()->initializeWithConfiguration({"app", kKey, kServer});
    }
    platform::Process& process() const { return springBoard(); }
    Ref<Parse> client() const { return Parse::client(process()); }

    // Saves an object and lets the store answer: "saved" or the error's code.
    std::string save(const std::string& className, const platform::BackendFields& fields) {
        auto object = PFObject::objectWithClassName(process(), className);
        for (const auto& [key, value] : fields) object->setObjectForKey(value, key);
        std::string outcome = "no answer";
        object->saveInBackgroundWithBlock([&outcome](bool succeeded, const Ref<NSError>& error) {
            outcome = succeeded ? "saved" : std::to_string(error->code());
        });
        device().advance(platform::BackendServer::kRoundTripSeconds);
        return outcome;
    }
};

TEST_F(BackendClient, ACompletionComesBackOnTheMainQueueOneRoundTripLater) {
    std::string found = "no answer";
    save("Notes", {{"colour", "blue"}, {"size", "1"}});
    save("Notes", {{"colour", "red"}, {"size", "1"}});
    save("Notes", {{"colour", "blue"}, {"size", "2"}});
    auto query = PFQuery::queryWithClassName(process(), "Notes");
    query->whereKeyEqualTo("colour", "blue");
    query->findObjectsInBackgroundWithBlock([&](const std::vector<Ref<PFObject>>& objects, const Ref<NSError>& error) {
        found = error ? "error" : "";
        for (const auto& object : objects) found += *object->objectForKey("size");
    });
    device().runUntilIdle();
    EXPECT_EQ(found, "no answer");
    device().advance(platform::BackendServer::kRoundTripSeconds);
    EXPECT_EQ(found, "12");
}

TEST_F(BackendClient, TheStoreRefusesWhatItCannotServe) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string outcome;
    };
    const std::vector<Case> cases{
        {"served", [] {}, "saved"},
        {"no network", [this] { device().setNetworkOn(false); }, "100"},
        {"another server", [this] { client()->initializeWithConfiguration({"app", kKey, "https://other.example"}); }, "100"},
        {"a wrong key", [this] { client()->initializeWithConfiguration({"app", std::string(32, 'f'), kServer}); }, "401"},
        {"an unknown application", [this] { client()->initializeWithConfiguration({"other", kKey, kServer}); }, "401"},
    };
    std::size_t stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device().setNetworkOn(true);
        client()->initializeWithConfiguration({"app", kKey, kServer});
        c.arrange();
        EXPECT_EQ(save("Notes", {{"text", c.name}}), c.outcome);
        if (c.outcome == "saved") ++stored;
        EXPECT_EQ(device().backendServer().hostedObjects()["app"]["Notes"].size(), stored);
    }
}

TEST_F(BackendClient, InitialisingAgainReplacesTheConfigurationButNeedsAnApplicationAndAKey) {
    EXPECT_TRUE(client()->initializeWithConfiguration({"app", kKey, "https://second.example"}));
    EXPECT_EQ(client()->currentConfiguration()->server, "https://second.example");
    EXPECT_FALSE(client()->initializeWithConfiguration({"app", "", kServer}));
    EXPECT_FALSE(client()->initializeWithConfiguration({"", kKey, kServer}));
    EXPECT_EQ(client()->currentConfiguration()->server, "https://second.example");
}

TEST_F(BackendClient, AFieldWithoutAValueIsRefusedAndTheObjectSavesWithoutIt) {
    auto object = PFObject::objectWithClassName(process(), "Notes");
    EXPECT_FALSE(object->setObjectForKey(std::nullopt, "deviceId"));
    EXPECT_TRUE(logged("Parse: refusing the field \"deviceId\" of Notes without a value"));
    EXPECT_TRUE(object->setObjectForKey("kept", "details"));
    object->saveInBackgroundWithBlock(nullptr);
    device().advance(platform::BackendServer::kRoundTripSeconds);
    const auto stored = device().backendServer().hostedObjects()["app"]["Notes"];
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].fields, (platform::BackendFields{{"details", "kept"}}));
    EXPECT_EQ(object->objectId(), stored[0].objectId);
}

TEST_F(BackendClient, WithoutTheClientsClassesOrConfigurationNothingIsSent) {
    restartSimulator();
    run("boot");
    std::string outcome;
    auto object = springBoard().make<PFObject>("Notes");
    object->saveInBackgroundWithBlock([&outcome](bool succeeded, const Ref<NSError>& error) {
        outcome = succeeded ? "saved" : error->localizedDescription();
    });
    device().runUntilIdle();
    EXPECT_EQ(outcome, "The client is not initialised.");
}

TEST_F(BackendClient, OnlyTheStoresAddressesLoadAndOnlyWhileTheNetworkIsOn) {
    EXPECT_TRUE(platform::dataWithContentsOfURL(process(), std::string(kServer) + "/health"));
    EXPECT_FALSE(platform::dataWithContentsOfURL(process(), "https://elsewhere.example/"));
    device().setNetworkOn(false);
    EXPECT_FALSE(platform::dataWithContentsOfURL(process(), std::string(kServer) + "/health"));
}

}  // namespace
