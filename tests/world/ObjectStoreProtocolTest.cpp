// The object store's protocol as a server answers it, seen from a client of the test's own:
// the embedded server must answer as a real parse-server does whose classes give the public
// only what the panel does, so the same table runs against both. What only the embedded
// server does (keeping its objects in the device folder, refusing before it reads a body,
// answering for a store it cannot read) follows.
#include "support/BackendServers.h"
#include "support/DeviceFixture.h"
#include "support/NestedJson.h"

#include "world/EmbeddedServer.h"
#include "core/DeviceConfig.h"
#include "device/Phone.h"

#include <httplib.h>

#include <regex>

namespace {

using testing_support::BackendKind;
using testing_support::BackendUnderTest;
using json = nlohmann::json;
using testing_support::nestedArrays;

// Runs each test once per backend kind in kEveryBackend. SetUp skips a kind that BackendUnderTest
// reports unavailable before it boots anything. deviceId_ is fresh for each test, so a real
// server's leftovers from earlier runs never match its queries.
class ObjectStoreProtocol : public testing_support::DeviceFixture, public testing::WithParamInterface<BackendKind> {
protected:
    void SetUp() override {
        if (!BackendUnderTest::available(GetParam())) GTEST_SKIP() << "no real server named in the environment";
        run("boot");
        server_ = std::make_unique<BackendUnderTest>(GetParam(), device(), backendServer());
    }
    const testing_support::ServerProbe& probe() const { return server_->probe(); }
    bool embedded() const { return GetParam() == BackendKind::embedded; }
    std::unique_ptr<BackendUnderTest> server_;
    // The test's own objects carry this: a real server keeps every run's.
    const std::string deviceId_ = platform::makeUUIDString();
};

// Asked without the application's keys; the body must be exactly {"status": "ok"}.
TEST_P(ObjectStoreProtocol, TheHealthAddressAnswersWithoutKeys) {
    const auto answer = probe().get("/health", false);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, json({{"status", "ok"}}));
}

// Each pair misses in one way: a wrong key of the right length, the right key under another
// application, an empty key, or nothing at all. All four must get the same 403 body.
TEST_P(ObjectStoreProtocol, ARequestWithoutTheApplicationsKeysIsUnauthorised) {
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
    // Both a find and a create on the unknown class must fail. value("code", 0) reads a missing
    // code as 0, so a missing code fails the check.
    for (const auto& answer : {probe().find("Notes", json::object()), probe().create("Notes", {{"deviceId", deviceId_}})}) {
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.body.value("code", 0), 119);
    }
}

TEST_P(ObjectStoreProtocol, ANewObjectHasATenCharacterIdentifierAndIsoDates) {
    const auto created = probe().create("Installs", {{"deviceId", deviceId_}});
    ASSERT_EQ(created.status, 201) << created.body;
    // The identifier is ten letters or digits. The date has millisecond precision in UTC, as in
    // 2017-01-01T00:00:00.000Z.
    const std::regex identifier("[A-Za-z0-9]{10}");
    const std::regex isoDate(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    EXPECT_TRUE(std::regex_match(created.body.value("objectId", ""), identifier)) << created.body;
    EXPECT_TRUE(std::regex_match(created.body.value("createdAt", ""), isoDate)) << created.body;

    const auto found = probe().objects("Installs", {{"deviceId", deviceId_}});
    ASSERT_EQ(found.size(), 1u);
    // A new object's updatedAt equals its createdAt, and its stored fields are exactly the
    // deviceId that was sent.
    EXPECT_EQ(found[0], json({{"objectId", created.body["objectId"]},
                              {"createdAt", created.body["createdAt"]},
                              {"updatedAt", created.body["createdAt"]},
                              {"deviceId", deviceId_}}));
}

TEST_P(ObjectStoreProtocol, EqualityConditionsSelectAndTextComesBackAsSent) {
    // Quotes, an SQL-like text, control characters, a backslash and multibyte UTF-8 (the last
    // being a four-byte sequence) must all come back byte for byte.
    const std::vector<std::string> texts{"plain", "it's \"quoted\"", "'; DROP TABLE objects; --",
                                         "line\nfeed \\ back\tslash", "Köln 東京 \xF0\x9F\x98\x80"};
    // Anyone may find installs; only the operator finds reports.
    for (const std::string& text : texts) {
        // Each install carries its text in deviceId, which the public may select on. Each report
        // carries it in details, which only the operator reads, hence stored() below.
        ASSERT_EQ(probe().create("Installs", {{"deviceId", deviceId_ + text}}).status, 201) << text;
        ASSERT_EQ(probe().create("Bug_Reports", {{"deviceId", deviceId_}, {"details", text}}).status, 201) << text;
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const auto installs = probe().objects("Installs", {{"deviceId", deviceId_ + text}});
        ASSERT_EQ(installs.size(), 1u);
        EXPECT_EQ(installs[0]["deviceId"], deviceId_ + text);
        const auto reports = server_->stored("Bug_Reports", {{"deviceId", deviceId_}, {"details", text}});
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0]["details"], text);
    }
    // All five reports share deviceId_, so the count is five.
    EXPECT_EQ(server_->stored("Bug_Reports", {{"deviceId", deviceId_}}).size(), texts.size());
    // Equality is case-sensitive: "PLAIN" matches neither the report nor the install.
    EXPECT_TRUE(server_->stored("Bug_Reports", {{"deviceId", deviceId_}, {"details", "PLAIN"}}).empty());
    EXPECT_TRUE(probe().objects("Installs", {{"deviceId", deviceId_ + "PLAIN"}}).empty());
}

TEST_P(ObjectStoreProtocol, ABodyThatIsNotAnObjectOfTheClasssFieldsIsRefused) {
    struct Case {
        std::string body;
        int code;  // 0 where the servers answer with different codes
    };
    // Malformed JSON and a top-level array fail on both servers with differing codes, so only
    // their status is checked. A given objectId gets 105; a name with a hyphen and a field the
    // class lacks both get 119.
    const std::vector<Case> cases{{"{not json", 0},
                                  {"[1, 2]", 0},
                                  {R"({"objectId": "abcdefghij"})", 105},
                                  {R"({"bad-name": "x"})", 119},
                                  // Installs have no details: the public may not add the field.
                                  {R"({"deviceId": "x", "details": "y"})", 119}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto answer = probe().post("/classes/Installs", c.body);
        EXPECT_EQ(answer.status, 400);
        if (c.code) {
            EXPECT_EQ(answer.body.value("code", 0), c.code);
        }
    }
}

TEST_P(ObjectStoreProtocol, AValueOfAnotherTypeThanItsFieldIsRefusedWithCode111AndNullLeavesTheFieldOut) {
    struct Case {
        std::string field;
        json value;
        std::string message;
    };
    // The message names each value's JSON type; a date sent as a plain string counts as a String
    // against a Date field.
    const std::vector<Case> cases{
        {"deviceId", 5, "schema mismatch for Installs.deviceId; expected String but got Number"},
        {"deviceId", true, "schema mismatch for Installs.deviceId; expected String but got Boolean"},
        {"deviceId", json::array({"x"}), "schema mismatch for Installs.deviceId; expected String but got Array"},
        {"deviceId", {{"text", "x"}}, "schema mismatch for Installs.deviceId; expected String but got Object"},
        {"createdAt", "2017-01-01T00:00:00.000Z", "schema mismatch for Installs.createdAt; expected Date but got String"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto answer = probe().create("Installs", {{c.field, c.value}});
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.body, json({{"code", 111}, {"error", c.message}}));
    }

    // A null value stores the object with the field left out, rather than refusing it.
    ASSERT_EQ(probe().create("Bug_Reports", {{"deviceId", deviceId_}, {"details", nullptr}}).status, 201);
    const auto stored = server_->stored("Bug_Reports", {{"deviceId", deviceId_}});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_FALSE(stored[0].contains("details")) << stored[0];
}

TEST_P(ObjectStoreProtocol, ABodyNestedDeeperThanTheBoundIsRefusedAndTheServerGoesOn) {
    struct Answer {
        int status;
        int code;
    };
    struct Case {
        const char* name;
        std::size_t levels;  // of arrays, inside the body's object
        Answer embedded;
        Answer parseServer;  // which recurses, and fails as deep as that
    };
    // At 63 levels the body is within the bound on both servers and fails only because an array
    // stands where deviceId wants a string (111). At 64 the embedded server refuses the depth with
    // 107, while parse-server still reports the type. At 60,000 parse-server fails internally with
    // 500 and code 1.
    const std::vector<Case> cases{
        {"at the bound", 63, {400, 111}, {400, 111}},
        {"one level deeper", 64, {400, 107}, {400, 111}},
        {"60,000 levels", 60000, {400, 107}, {500, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = probe().post("/classes/Installs", R"({"deviceId": )" + nestedArrays(c.levels) + "}");
        const Answer expected = embedded() ? c.embedded : c.parseServer;
        EXPECT_EQ(answer.status, expected.status);
        EXPECT_EQ(answer.body.value("code", 0), expected.code) << answer.body;
        // The health check after each case shows that the server still answers.
        EXPECT_EQ(probe().get("/health", false).status, 200);
    }
}

TEST_P(ObjectStoreProtocol, TheBodyCapIsParseServersDefaultHoweverTheBodyIsSent) {
    // 20 × 1024 × 1024 = 20,971,520 bytes.
    constexpr std::size_t kCap = 20 * 1024 * 1024;
    using testing_support::BodyFraming;
    struct Case {
        const char* name;
        std::size_t size;
        bool json;  // a report; otherwise text the server reads whole and finds not to be JSON
        BodyFraming framing;
        int status;
    };
    // 1,153,434 bytes is 1.1 MiB rounded up. A body of exactly the cap passes the size check and
    // is then refused as not JSON with 400; one byte more gets 413, under either framing.
    const std::vector<Case> cases{
        {"1.1 MiB", 1153434, true, BodyFraming::contentLength, 201},
        {"1.1 MiB in chunks", 1153434, true, BodyFraming::chunked, 201},
        {"20 MiB", kCap, false, BodyFraming::contentLength, 400},
        {"20 MiB in chunks", kCap, false, BodyFraming::chunked, 400},
        {"a byte more", kCap + 1, true, BodyFraming::contentLength, 413},
        {"a byte more in chunks", kCap + 1, true, BodyFraming::chunked, 413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body(c.size, 'x');
        if (c.json) {
            const std::string head = R"({"deviceId": ")" + deviceId_ + R"(", "details": ")";
            // Overwrites the start with the JSON head and the last two bytes with the closing
            // quote and brace, so the body stays exactly c.size long and details is a run of x's.
            body.replace(0, head.size(), head).replace(c.size - 2, 2, "\"}");
        }
        const auto answer = probe().post("/classes/Bug_Reports", body, c.framing);
        EXPECT_EQ(answer.status, c.status);
        if (c.status == 413) {
            EXPECT_EQ(answer.body, json({{"error", "request entity too large"}}));
        }
    }
    // Only the two 1.1 MiB reports are stored.
    EXPECT_EQ(server_->stored("Bug_Reports", {{"deviceId", deviceId_}}).size(), 2u);
}

TEST_P(ObjectStoreProtocol, AFindWithoutALimitAnswersAtMost100Objects) {
    // Creates one object more than the default answer of 100, so the cap shows. An explicit limit
    // of 101 lifts it, and a limit of 0 returns none.
    for (int i = 0; i < 101; ++i) ASSERT_EQ(probe().create("Installs", {{"deviceId", deviceId_}}).status, 201);
    const std::vector<std::pair<std::optional<std::string>, std::size_t>> cases{
        {std::nullopt, 100}, {"101", 101}, {"1", 1}, {"0", 0}};
    for (const auto& [limit, count] : cases) {
        SCOPED_TRACE(limit.value_or("no limit"));
        // The limit is passed as text; when none is sent, the server's default applies.
        const auto answer = probe().find("Installs", {{"deviceId", deviceId_}}, limit);
        ASSERT_EQ(answer.status, 200) << answer.body;
        EXPECT_EQ(answer.body["results"].size(), count);
    }
}

TEST_P(ObjectStoreProtocol, TheClientKeyMayOnlyFindInstallsAndCreateObjects) {
    const std::map<std::string, std::string> objectIds{
        {"Installs", probe().create("Installs", {{"deviceId", deviceId_}}).body.value("objectId", "")},
        {"Bug_Reports", probe().create("Bug_Reports", {{"deviceId", deviceId_}, {"details", "as sent"}}).body.value("objectId", "")},
        {"Feature_Requests",
         probe().create("Feature_Requests", {{"deviceId", deviceId_}, {"details", "as sent"}}).body.value("objectId", "")},
    };
    struct Case {
        std::string method;
        std::string path;
        std::string body;
    };
    // Reading either report class, a count query, and a create that adds a field the class lacks
    // must all be refused. The loop below adds a read, an update and a delete of each object by
    // id.
    std::vector<Case> refused{
        {"GET", "/classes/Bug_Reports", ""},
        {"GET", "/classes/Feature_Requests", ""},
        {"GET", "/classes/Installs?count=1&limit=0", ""},
        {"POST", "/classes/Installs", R"({"deviceId": "x", "deviceName": "a new field"})"},
    };
    for (const auto& [className, objectId] : objectIds) {
        // A failed create leaves an empty id here, which is caught before any paths are built from
        // it.
        ASSERT_EQ(objectId.size(), 10u) << className;
        const std::string path = "/classes/" + className + "/" + objectId;
        refused.push_back({"GET", path, ""});
        refused.push_back({"PUT", path, R"({"details": "changed"})"});
        refused.push_back({"DELETE", path, ""});
    }
    for (const Case& c : refused) {
        SCOPED_TRACE(c.method + " " + c.path);
        const auto answer = probe().send(c.method, c.path, c.body);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.body, json({{"code", 119}, {"error", "Permission denied"}}));
    }

    // After the refused updates and deletes, each object is still stored once, with its id, and
    // with its details as sent.
    for (const auto& [className, objectId] : objectIds) {
        SCOPED_TRACE(className);
        const auto stored = server_->stored(className, {{"deviceId", deviceId_}});
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0]["objectId"], objectId);
        if (className != "Installs") {
            EXPECT_EQ(stored[0]["details"], "as sent");
        }
    }
    // The public find still sees exactly the one install.
    EXPECT_EQ(probe().objects("Installs", {{"deviceId", deviceId_}}).size(), 1u);
}

// backendName names each instantiation after its backend kind.
INSTANTIATE_TEST_SUITE_P(Servers, ObjectStoreProtocol, testing_support::kEveryBackend, testing_support::backendName);

using EmbeddedServer = testing_support::DeviceFixture;

TEST_F(EmbeddedServer, ItsObjectsOutliveTheServerAndTheDeviceInTheDeviceFolder) {
    run("boot");
    // The port is kept so the test can check that the restart reuses it.
    const int port = backendServer().port();
    auto server = std::make_unique<BackendUnderTest>(BackendKind::embedded, device(), backendServer());
    ASSERT_EQ(server->probe().create("Installs", {{"deviceId", "kept"}}).status, 201);
    // The inspector shows the new object under the twserver application's Installs.
    EXPECT_EQ(inspect()["backend"]["twserver"]["Installs"][0]["fields"], json({{"deviceId", "kept"}}));

    run("backend stop");
    // While the backend is stopped, the probe gets no answer, status 0.
    EXPECT_EQ(server->probe().find("Installs", json::object()).status, 0);
    run("backend start");
    EXPECT_EQ(backendServer().port(), port);
    EXPECT_EQ(server->probe().objects("Installs", json::object()).size(), 1u);

    // After a simulator restart and a fresh boot, the object is still found, and its store is a
    // regular file at kStorePath's host path.
    restartSimulator();
    run("boot");
    server = std::make_unique<BackendUnderTest>(BackendKind::embedded, device(), backendServer());
    const auto found = server->probe().objects("Installs", json::object());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["deviceId"], "kept");
    EXPECT_TRUE(std::filesystem::is_regular_file(hostPath(world::EmbeddedServer::kStorePath)));
}

// Each request announces a body that never arrives, so only an answer given from the head alone
// can reach the test.
TEST_F(EmbeddedServer, ARequestItDoesNotServeIsAnsweredBeforeItsBodyIsRead) {
    run("boot");
    const BackendUnderTest server(BackendKind::embedded, device(), backendServer());
    const std::string keys = "X-Parse-Application-Id: twserver\r\nX-Parse-Client-Key: " + server.clientKey() + "\r\n";
    struct Case {
        const char* name;
        std::string head;  // of a request whose body never comes
        std::string status;
    };
    // Without keys, a chunked body and an announced 64 MiB body both get 403. An update with keys
    // gets 400, and an unknown address gets 404.
    const std::vector<Case> cases{
        {"no keys, in chunks", "POST /parse/classes/Installs HTTP/1.1\r\nTransfer-Encoding: chunked\r\n", "403"},
        {"no keys, 64 MiB announced", "POST /parse/classes/Installs HTTP/1.1\r\nContent-Length: 67108864\r\n", "403"},
        {"an update", "PUT /parse/classes/Installs/abcdefghij HTTP/1.1\r\nTransfer-Encoding: chunked\r\n" + keys, "400"},
        {"another address", "POST /parse/files/a.txt HTTP/1.1\r\nTransfer-Encoding: chunked\r\n" + keys, "404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::RawConnection connection(server.endpoint());
        // The head ends with its blank line, and no body bytes follow.
        ASSERT_TRUE(connection.send(c.head + "Host: 127.0.0.1\r\n\r\n"));
        // Had the server waited for the body, it would have dropped the connection unanswered.
        EXPECT_EQ(connection.receiveAll().substr(0, 12), "HTTP/1.1 " + c.status);
    }
}

TEST_F(EmbeddedServer, AMultipartBodyIsAnsweredAsAnyBodyThatIsNotJson) {
    run("boot");
    const BackendUnderTest server(BackendKind::embedded, device(), backendServer());
    httplib::Client client(server.endpoint().host, server.endpoint().port);
    const httplib::Headers keys{{"X-Parse-Application-Id", "twserver"},
                                {"X-Parse-Client-Key", server.clientKey()}};
    // The form's single part names deviceId; the server must refuse the body as not JSON, with
    // code 107.
    const auto answer = client.Post("/parse/classes/Installs", keys,
                                    httplib::MultipartFormDataItems{{"deviceId", "x", "", ""}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400);
    EXPECT_EQ(json::parse(answer->body, nullptr, false),
              json({{"code", 107}, {"error", "The body is not a JSON object."}}));
}

TEST_F(EmbeddedServer, AnObjectItCannotReadBackFailsTheFindWith500AndInspectNamesIt) {
    run("boot");
    const BackendUnderTest server(BackendKind::embedded, device(), backendServer());
    ASSERT_EQ(server.probe().create("Installs", {{"deviceId", "readable"}}).status, 201);
    // The id comes back in an optional, which the assert requires to be set.
    const auto unreadable = testing_support::storeUnreadableObject(device(), "Installs", {{"deviceId", "spoilt"}});
    ASSERT_TRUE(unreadable);

    // A find that selects the spoilt object fails with 500 and code 1, while a find that selects
    // only the readable one still answers.
    const auto answer = server.probe().find("Installs", {{"deviceId", "spoilt"}});
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.body, json({{"code", 1}, {"error", "An internal server error occurred"}}));
    EXPECT_EQ(server.probe().objects("Installs", {{"deviceId", "readable"}}).size(), 1u);

    // The inspector lists both objects, the unreadable one by its id with only an unreadable flag.
    const json installs = inspect()["backend"]["twserver"]["Installs"];
    ASSERT_EQ(installs.size(), 2u);
    EXPECT_EQ(installs[0]["fields"], json({{"deviceId", "readable"}}));
    EXPECT_EQ(installs[1], json({{"objectId", *unreadable}, {"unreadable", true}}));
}

}  // namespace
