// What the client key, which every device carries, opens on the operator's server: what the
// settings panel does (finding and creating installs, creating reports) and nothing else, the
// server's own classes (users, roles, sessions, installations, products...) included.
#include "support/BackendServers.h"
#include "support/DeviceFixture.h"

#include "core/DeviceConfig.h"
#include "device/Phone.h"

namespace {

using testing_support::BackendKind;
using testing_support::BackendUnderTest;
using json = nlohmann::json;

// parse-server's own classes, whether or not the server has made them yet.
constexpr const char* kBuiltInClasses[] = {"_User",         "_Role",        "_Session",   "_Installation",
                                           "_Product",      "_PushStatus",  "_JobStatus", "_JobSchedule",
                                           "_Audience",     "_Idempotency", "_Hooks",     "_GlobalConfig",
                                           "_GraphQLConfig"};

class ClientKeyReach : public testing_support::DeviceFixture,
                       public testing::WithParamInterface<BackendKind> {
protected:
    void SetUp() override {
        if (!BackendUnderTest::available(GetParam()))
            GTEST_SKIP() << "no real server named in the environment";
        run("boot");
        server_ = std::make_unique<BackendUnderTest>(GetParam(), device(), backendServer());
    }
    const testing_support::ServerProbe& probe() const { return server_->probe(); }

private:
    std::unique_ptr<BackendUnderTest> server_;
};

TEST_P(ClientKeyReach, OpensWhatThePanelDoesAndNothingElse) {
    // A real server keeps every run's objects: this run's carry an identifier of their own.
    const std::string id = platform::makeUUIDString();
    const json report{{"deviceId", id},
                      {"deviceName", "Office phone (iPhone9,3)"},
                      {"details", "It stops."},
                      {"iOS", "10.30"}};
    for (const char* className : {"Bug_Reports", "Feature_Requests"})
        EXPECT_EQ(probe().create(className, report).status, 201) << className;
    const auto install = probe().create("Installs", {{"deviceId", id}});
    ASSERT_EQ(install.status, 201);
    EXPECT_EQ(probe().objects("Installs", {{"deviceId", id}}).size(), 1u);

    struct Request {
        std::string method, path, body;
    };
    const std::string oneInstall = "/classes/Installs/" + install.body.value("objectId", "");
    std::vector<Request> refused{
        // The panel's classes, beyond what the panel does with them.
        {"GET", oneInstall, ""},
        {"PUT", oneInstall, R"({"deviceId":"another"})"},
        {"DELETE", oneInstall, ""},
        {"GET", "/classes/Installs?count=1&limit=0", ""},
        {"GET", "/classes/Bug_Reports", ""},
        {"POST", "/classes/Installs", json{{"deviceId", id}, {"note", "a field the class lacks"}}.dump()},
        {"POST", "/classes/Notes", R"({"text":"a class nobody made"})"},
        // Accounts, with a password or anonymous, each with a session token.
        {"POST", "/users",
         json{{"username", "user-" + id}, {"password", "secret"}, {"bio", "any field"}}.dump()},
        {"POST", "/users", json{{"authData", {{"anonymous", {{"id", id}}}}}}.dump()},
        {"GET", "/users", ""},
        // A role with a public access list would be a paste bin that anyone reads.
        {"POST", "/roles", json{{"name", "role-" + id}, {"ACL", {{"*", {{"read", true}}}}}}.dump()},
        {"GET", "/roles", ""},
        {"POST", "/installations", json{{"deviceType", "ios"}, {"installationId", id}}.dump()},
        {"GET", "/installations", ""},
        {"POST", "/sessions", "{}"},
        {"GET", "/sessions", ""},
        {"POST", "/classes/_Product",
         json{{"productIdentifier", id},
              {"icon", {{"__type", "File"}, {"name", "icon.png"}}},
              {"download", {{"__type", "File"}, {"name", "download.zip"}}},
              {"downloadName", "download"},
              {"order", 1},
              {"title", "title"},
              {"subtitle", "subtitle"}}
             .dump()},
        {"POST", "/files/note.txt", "any text"},
    };
    for (const char* className : kBuiltInClasses) {
        refused.push_back({"GET", std::string("/classes/") + className, ""});
        refused.push_back({"POST", std::string("/classes/") + className, "{}"});
    }
    for (const Request& request : refused) {
        const auto answer = probe().send(request.method, request.path, request.body);
        EXPECT_TRUE(answer.status >= 400 && answer.status < 500)
            << request.method << " " << request.path << ": " << answer.status << " " << answer.body;
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ClientKeyReach, testing_support::kEveryBackend,
                         testing_support::backendName);

}  // namespace
