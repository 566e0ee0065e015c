// The object store's protocol as a server answers it, seen from a client of the test's own:
// the embedded server must answer as a real parse-server does, so the same table runs
// against both. What only the embedded server does (keeping its objects in the device
// folder) follows.
#include "support/BackendServers.h"
#include "support/DeviceFixture.h"

#include "core/DeviceConfig.h"
#include "device/Phone.h"

#include <regex>

namespace {

using testing_support::BackendKind;
using testing_support::BackendUnderTest;
using json = nlohmann::json;

// Runs one table of object-store requests through a probe against each backend kind, skipping a
// real server when the environment names none, then checks what only the embedded server does:
// keep its objects in the device folder across a server stop and a simulator restart. SetUp boots
// the device before building the BackendUnderTest on it. Each fixture draws a fresh deviceId and
// the tests select by it, so objects a real server kept from earlier runs never match.
class ObjectStoreProtocol : public testing_support::DeviceFixture, public testing::WithParamInterface<BackendKind> {
protected:
    // A skip here ends the test before the device is booted or any server is built.
    void SetUp() override {
        if (!BackendUnderTest::available(GetParam())) GTEST_SKIP() << "no real server named in the environment";
        run("boot");
        server_ = std::make_unique<BackendUnderTest>(GetParam(), device());
    }
    const testing_support::ServerProbe& probe() const { return server_->probe(); }
    std::unique_ptr<BackendUnderTest> server_;
    // The test's own objects carry this: a real server keeps every run's.
    const std::string deviceId_ = platform::makeUUIDString();
};

TEST_P(ObjectStoreProtocol, TheHealthAddressAnswersWithoutKeys) {
    const auto answer = probe().get("/health", false);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, json({{"status", "ok"}}));
}

TEST_P(ObjectStoreProtocol, ARequestWithoutTheApplicationsKeysIsUnauthorised) {
    // Each pair gets one part wrong: a made-up client key, the real client key under another
    // application id, an empty key, or both empty; every one must get the same 403 body.
    const std::vector<std::pair<std::string, std::string>> keys{
        {"twserver", std::string(32, '0')}, {"another", server_->clientKey()}, {"twserver", ""}, {"", ""}};
    for (const auto& [applicationId, clientKey] : keys) {
        SCOPED_TRACE(applicationId + " / " + clientKey);
        const auto answer = probe().getWithKeys("/classes/Installs", applicationId, clientKey);
        EXPECT_EQ(answer.status, 403);
        EXPECT_EQ(answer.body, json({{"error", "unauthorized"}}));
    }
}

TEST_P(ObjectStoreProtocol, AClassTheOperatorDidNotCreateIsRefusedWithCode119) {
    // Both a query and a create on the uncreated class must fail the same way, so neither path can
    // make the class.
    for (const auto& answer : {probe().find("Notes", json::object()), probe().create("Notes", {{"deviceId", deviceId_}})}) {
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.body.value("code", 0), 119);
    }
}

TEST_P(ObjectStoreProtocol, ANewObjectHasATenCharacterIdentifierAndIsoDates) {
    const auto created = probe().create("Installs", {{"deviceId", deviceId_}});
    ASSERT_EQ(created.status, 201) << created.body;
    // Exactly ten letters or digits, and dates with three millisecond digits and a trailing Z, as
    // a real parse-server writes them.
    const std::regex identifier("[A-Za-z0-9]{10}");
    const std::regex isoDate(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    EXPECT_TRUE(std::regex_match(created.body.value("objectId", ""), identifier)) << created.body;
    EXPECT_TRUE(std::regex_match(created.body.value("createdAt", ""), isoDate)) << created.body;

    const auto found = probe().objects("Installs", {{"deviceId", deviceId_}});
    ASSERT_EQ(found.size(), 1u);
    // Equality with the whole object means no field beyond these four comes back, and updatedAt
    // equals createdAt for an object never changed.
    EXPECT_EQ(found[0], json({{"objectId", created.body["objectId"]},
                              {"createdAt", created.body["createdAt"]},
                              {"updatedAt", created.body["createdAt"]},
                              {"deviceId", deviceId_}}));
}

TEST_P(ObjectStoreProtocol, EqualityConditionsSelectAndTextComesBackAsSent) {
    // Quotes, SQL-like text, escapes and multi-byte UTF-8 must each be stored and matched byte for
    // byte, not interpreted.
    const std::vector<std::string> texts{"plain", "it's \"quoted\"", "'; DROP TABLE objects; --",
                                         "line\nfeed \\ back\tslash", "Köln 東京 \xF0\x9F\x98\x80"};
    for (const std::string& text : texts)
        ASSERT_EQ(probe().create("Bug_Reports", {{"deviceId", deviceId_}, {"details", text}}).status, 201) << text;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const auto found = probe().objects("Bug_Reports", {{"deviceId", deviceId_}, {"details", text}});
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]["details"], text);
    }
    // All five objects carry this run's deviceId, so the count is five; the next query shows
    // matching is case-sensitive.
    EXPECT_EQ(probe().objects("Bug_Reports", {{"deviceId", deviceId_}}).size(), texts.size());
    EXPECT_TRUE(probe().objects("Bug_Reports", {{"deviceId", deviceId_}, {"details", "PLAIN"}}).empty());
}

TEST_P(ObjectStoreProtocol, ABodyThatIsNotAnObjectOfFieldsIsRefused) {
    struct Case {
        std::string body;
        int code;  // 0 where the servers answer with different codes
    };
    const std::vector<Case> cases{
        {"{not json", 0}, {"[1, 2]", 0}, {R"({"objectId": "abcdefghij"})", 105}, {R"({"bad-name": "x"})", 105}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto answer = probe().post("/classes/Installs", c.body);
        EXPECT_EQ(answer.status, 400);
        if (c.code) {
            EXPECT_EQ(answer.body.value("code", 0), c.code);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ObjectStoreProtocol, testing_support::kEveryBackend, testing_support::backendName);

using EmbeddedServer = testing_support::DeviceFixture;

TEST_F(EmbeddedServer, ItsObjectsOutliveTheServerAndTheDeviceInTheDeviceFolder) {
    run("boot");
    // Kept to show that stopping and starting the server leaves its port unchanged.
    const int port = device().backendServer().port();
    auto server = std::make_unique<BackendUnderTest>(BackendKind::embedded, device());
    ASSERT_EQ(server->probe().create("Installs", {{"deviceId", "kept"}}).status, 201);
    // The stored row holds only the sent fields; the identifier and dates are not among them.
    EXPECT_EQ(inspect()["backend"]["twserver"]["Installs"][0]["fields"], json({{"deviceId", "kept"}}));

    run("backend stop");
    // Status 0 means no answer at all while the server is stopped, not an error from it.
    EXPECT_EQ(server->probe().find("Installs", json::object()).status, 0);
    run("backend start");
    EXPECT_EQ(device().backendServer().port(), port);
    EXPECT_EQ(server->probe().objects("Installs", json::object()).size(), 1u);

    // After the restart a new BackendUnderTest is built on the rebooted device; the object must
    // still be there, read from the sqlite file in the device folder.
    restartSimulator();
    run("boot");
    server = std::make_unique<BackendUnderTest>(BackendKind::embedded, device());
    const auto found = server->probe().objects("Installs", json::object());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["deviceId"], "kept");
    EXPECT_TRUE(std::filesystem::is_regular_file(hostPath("/.simulator/backend.sqlite")));
}

}  // namespace
