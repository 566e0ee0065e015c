// The backend client over HTTP, against the embedded server and a real one: requests on
// worker threads whose completions come back on the main queue a round trip later, every
// failure an error with the server's code, each request in the simulator's trace, the fields
// and addresses it will not take, the proxies it goes through, the answers too large to hold,
// the bounds of a request's time, and the health address loaded synchronously.
#include "support/BackendServers.h"
#include "support/DeviceFixture.h"
#include "support/NestedJson.h"
#include "support/SilentServer.h"

#include "backend/BoundedJson.h"
#include "backend/PFObject.h"
#include "backend/PFQuery.h"
#include "backend/Parse.h"
#include "core/DeviceConfig.h"
#include "device/Phone.h"
#include "foundation/UTF8.h"
#include "network/HttpTransport.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>

namespace {

using testing_support::BackendKind;
using testing_support::BackendUnderTest;
using json = nlohmann::json;
using testing_support::nestedArrays;

// Classes every server has, whatever else it holds: one the client key may only add to, and
// one it may also search.
constexpr const char* kClass = "Bug_Reports";
// Saves into this class are found again by `find`. The client key cannot search kClass, so stored
// objects there are read with `stored`, which asks the server directly.
constexpr const char* kSearchableClass = "Installs";
// Arrays that, in the object of an answer, nest one level past the bound.
constexpr std::size_t kTooDeep = platform::kDeepestJsonNesting;

// The helpers drive the backend client in SpringBoard's process. Completions arrive only when the
// device clock is advanced past one round trip.
class BackendClientFixture : public testing_support::DeviceFixture {
protected:
    void bootWithClient() {
        restartSimulator(true);
        run("boot");
        // The backend classes must be registered in the runtime before `PFObject` or `PFQuery` can
        // be made. WithoutTheClientsClassesOrConfigurationNothingIsSent covers the case where they
        // are not.
        platform::registerBackendClasses(process().runtime());
    }
    platform::Process& process() const { return springBoard(); }
    // Fetched per call for the process, so every helper and test in one run shares the one client
    // and its configuration.
    Ref<Parse> client() const { return Parse::client(process()); }
    void configure(const std::string& server, const std::string& clientKey, double timeoutSeconds = 30) {
        // The one timeout is used both for connecting and for the whole request. Because this is a
        // helper, a failed ASSERT returns only from `configure`, and the calling test goes on.
        ASSERT_TRUE(client()->initializeWithConfiguration({"twserver", clientKey, server, timeoutSeconds, timeoutSeconds}));
    }

    // Saves an object and lets the answer come back: "saved" or the error's code and text.
    std::string save(const platform::BackendFields& fields, const std::string& className = kClass) {
        auto object = PFObject::objectWithClassName(process(), className);
        for (const auto& [key, value] : fields) object->setObjectForKey(value, key);
        // Stays "no answer" if the completion has not run within the round trip advanced below.
        std::string outcome = "no answer";
        object->saveInBackgroundWithBlock([&outcome](bool succeeded, const Ref<NSError>& error) {
            outcome = succeeded ? "saved" : std::to_string(error->code()) + " " + error->localizedDescription();
        });
        // The completion is captured by reference and runs on the main queue once the clock passes
        // a round trip. Advancing by exactly that much delivers it before `outcome` is read.
        device().advance(Parse::kRoundTripSeconds);
        return outcome;
    }
    // Finds the objects whose field equals a value: their "deviceId", or the error's code.
    std::string find(const std::string& key, const std::string& value, const std::string& className = kSearchableClass) {
        auto query = PFQuery::queryWithClassName(process(), className);
        query->whereKeyEqualTo(key, value);
        std::string found = "no answer";
        query->findObjectsInBackgroundWithBlock([&](const std::vector<Ref<PFObject>>& objects, const Ref<NSError>& error) {
            // An empty result means no error and no objects. Otherwise it is the error's code,
            // followed by each found object's "deviceId" and a ";", with "?" for an object lacking
            // one.
            found = error ? std::to_string(error->code()) : "";
            for (const auto& object : objects) found += object->objectForKey("deviceId").value_or("?") + ";";
        });
        device().advance(Parse::kRoundTripSeconds);
        return found;
    }
};

class BackendClient : public BackendClientFixture, public testing::WithParamInterface<BackendKind> {
protected:
    void SetUp() override {
        // Skipping in SetUp skips the test body too, so the real-server cases do nothing when the
        // environment names no server.
        if (!BackendUnderTest::available(GetParam())) GTEST_SKIP() << "no real server named in the environment";
        bootWithClient();
        // Made after the boot, since it takes the device and the embedded server.
        server_ = std::make_unique<BackendUnderTest>(GetParam(), device(), backendServer());
        configure(server_->address(), server_->clientKey());
    }
    BackendUnderTest& server() const { return *server_; }
    // Reads what the server holds for this run's identifier, bypassing the client under test.
    std::vector<json> stored(const std::string& deviceId) const {
        return server().stored(kClass, {{"deviceId", deviceId}});
    }
    // Each test's objects carry an identifier of their own: a real server keeps every run's.
    const std::string deviceId_ = platform::makeUUIDString();

private:
    std::unique_ptr<BackendUnderTest> server_;
};

TEST_P(BackendClient, ACompletionComesBackOnTheMainQueueOneRoundTripLater) {
    // Two saves carry this test's identifier and one carries a fresh one. The query must therefore
    // return exactly two objects with distinct identifiers.
    for (const std::string& deviceId : {deviceId_, deviceId_, platform::makeUUIDString()})
        EXPECT_EQ(save({{"deviceId", deviceId}}, kSearchableClass), "saved");

    auto query = PFQuery::queryWithClassName(process(), kSearchableClass);
    query->whereKeyEqualTo("deviceId", deviceId_);
    std::vector<Ref<PFObject>> found;
    bool onMainThread = false;
    query->findObjectsInBackgroundWithBlock([&](const std::vector<Ref<PFObject>>& objects, const Ref<NSError>& error) {
        EXPECT_EQ(error, nullptr);
        onMainThread = device().scheduler().isMainThread();
        found = objects;
    });
    // Running the queue without moving the clock does not deliver the completion, so nothing is
    // found yet.
    device().runUntilIdle();
    EXPECT_TRUE(found.empty());
    device().advance(Parse::kRoundTripSeconds);
    EXPECT_TRUE(onMainThread);
    ASSERT_EQ(found.size(), 2u);
    std::set<std::string> objectIds;
    for (const auto& object : found) {
        objectIds.insert(object->objectId());
        // Identifiers from either server are ten characters long.
        EXPECT_EQ(object->objectId().size(), 10u);
        EXPECT_EQ(object->fields(), (platform::BackendFields{{"deviceId", deviceId_}}))
            << "dates and the identifier are not fields";
    }
    EXPECT_EQ(objectIds.size(), 2u);
}

TEST_P(BackendClient, EveryFailureIsAnErrorCarryingTheServersCodeAndNothingIsStored) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::string code;
    };
    // A save's outcome is compared on the code's length, so "403 unauthorized" checks the text as
    // well. A find returns only the code, so it is compared on the first three characters.
    const std::vector<Case> cases{
        {"no network", [this] { device().setNetworkOn(false); }, "100"},
        {"a wrong client key", [this] { configure(server().address(), std::string(32, 'f')); }, "403 unauthorized"},
        {"another application",
         [this] { client()->initializeWithConfiguration({"other", server().clientKey(), server().address()}); },
         "403 unauthorized"},
        {"a server that is stopped",
         [this] {
             // Points the client at the address the test can stop, then stops that server before
             // anything is sent.
             configure(server().stoppableAddress(), server().clientKey());
             server().stop();
         },
         "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        const std::string deviceId = platform::makeUUIDString();
        EXPECT_EQ(save({{"deviceId", deviceId}}).substr(0, c.code.size()), c.code);
        EXPECT_EQ(find("deviceId", deviceId), c.code.substr(0, 3));
        // Undoes every way a case breaks the client, so each case starts working and `stored` can
        // reach the server.
        device().setNetworkOn(true);
        server().start();
        configure(server().address(), server().clientKey());
        EXPECT_TRUE(stored(deviceId).empty());
    }
}

TEST_P(BackendClient, AClassTheOperatorDidNotCreateIsRefusedWithCode119) {
    // The save reports the code with its text, while the find reports only the code.
    EXPECT_EQ(save({{"deviceId", deviceId_}}, "Notes"), "119 Permission denied");
    EXPECT_EQ(find("deviceId", deviceId_, "Notes"), "119");
}

TEST_P(BackendClient, AFieldWithoutAValueIsRefusedAndTheObjectSavesWithoutIt) {
    auto object = PFObject::objectWithClassName(process(), kClass);
    // A field without a value is refused and logged, and the object is left without that key.
    EXPECT_FALSE(object->setObjectForKey(std::nullopt, "deviceName"));
    EXPECT_TRUE(logged("Parse: refusing the field \"deviceName\" of Bug_Reports without a value"));
    EXPECT_TRUE(object->setObjectForKey(deviceId_, "deviceId"));
    // A save may be given no completion. The object still gets its identifier once the round trip
    // has passed.
    object->saveInBackgroundWithBlock(nullptr);
    device().advance(Parse::kRoundTripSeconds);

    const auto objects = stored(deviceId_);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_FALSE(objects[0].contains("deviceName"));
    EXPECT_EQ(object->objectId(), objects[0]["objectId"]);
}

TEST_P(BackendClient, BytesThatAreNotUtf8GoOutAsReplacementCharacters) {
    // Bytes 0xE9 and 0xFF are not valid UTF-8 here, and each becomes one U+FFFD.
    EXPECT_EQ(save({{"deviceId", deviceId_}, {"details", "caf\xE9 \xFF!"}}), "saved");
    const auto objects = stored(deviceId_);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["details"], "caf\uFFFD \uFFFD!");
}

TEST_P(BackendClient, TheHealthAddressLoadsOnlyWhileTheServerAnswers) {
    auto health = [this](const std::string& address) {
        return client()->loadHealthAddress({"twserver", server().clientKey(), address});
    };
    const std::string address = server().stoppableAddress();
    // A trailing slash on the address loads the same health answer. A missing answer reads as JSON
    // null, which fails the comparison.
    EXPECT_EQ(json::parse(health(address).value_or("null")), json({{"status", "ok"}}));
    EXPECT_EQ(json::parse(health(address + "/").value_or("null")), json({{"status", "ok"}}));
    // A path the server does not serve yields no value, just like a missing network or a stopped
    // server.
    EXPECT_FALSE(health(server().address() + "/no-such-mount"));
    device().setNetworkOn(false);
    EXPECT_FALSE(health(address));
    device().setNetworkOn(true);
    server().stop();
    EXPECT_FALSE(health(address));
}

TEST_P(BackendClient, EachRequestIsTracedOnceWithItsStatusAndErrorButNeverAKey) {
    const std::string wrongKey(32, 'f');
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::function<void()> send;
        std::string line;  // the whole line, or its start when it ends with a quote
    };
    // Returns a closure that saves into the given class. `this->save` reaches the member that this
    // local lambda's name hides.
    auto save = [this](const std::string& className) {
        return [this, className] { this->save({{"deviceId", deviceId_}}, className); };
    };
    const std::vector<Case> cases{
        {"a saved object", [] {}, save(kClass), "trace: backend POST Bug_Reports: HTTP 201"},
        {"a query", [] {}, [this] { find("deviceId", deviceId_); }, "trace: backend GET Installs: HTTP 200"},
        {"a wrong client key", [&] { configure(server().address(), wrongKey); }, save(kClass),
         "trace: backend POST Bug_Reports: HTTP 403, error 403 \"unauthorized\""},
        {"a class the operator did not create", [] {}, save("Notes"),
         "trace: backend POST Notes: HTTP 400, error 119 \"Permission denied\""},
        {"no network", [this] { device().setNetworkOn(false); }, save(kClass),
         "trace: backend POST Bug_Reports: no answer, error 100 \"The Internet connection appears to be offline.\""},
        {"a server that is stopped",
         [this] {
             configure(server().stoppableAddress(), server().clientKey());
             server().stop();
         },
         save(kClass), "trace: backend POST Bug_Reports: no answer, error 100 \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        // Exactly one trace line must be added per request, whatever its outcome.
        const std::size_t before = backendTraces().size();
        c.send();
        const auto traces = backendTraces();
        ASSERT_EQ(traces.size(), before + 1);
        // The stopped server's error text is matched only up to the opening quote.
        if (c.line.ends_with('"')) EXPECT_TRUE(traces.back().starts_with(c.line)) << traces.back();
        else EXPECT_EQ(traces.back(), c.line);
        device().setNetworkOn(true);
        server().start();
        configure(server().address(), server().clientKey());
    }
    // No output line may hold either client key, neither the right one nor the 32-character wrong
    // one.
    for (const std::string& line : outputLines()) {
        EXPECT_EQ(line.find(server().clientKey()), std::string::npos) << line;
        EXPECT_EQ(line.find(wrongKey), std::string::npos) << line;
    }
}

// The proxy variables curl reads, cleared for a test and restored after it.
class ProxyVariables {
public:
    // Saves only the variables that are set, then clears all of them for the test.
    ProxyVariables() {
        for (const char* name : kNames) {
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
        }
        clear();
    }
    // Restores only the saved variables. Those that were unset before the test stay unset.
    ~ProxyVariables() {
        clear();
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    ProxyVariables(const ProxyVariables&) = delete;
    ProxyVariables& operator=(const ProxyVariables&) = delete;

    void set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }
    void clear() {
        for (const char* name : kNames) ::unsetenv(name);
    }

private:
    // The names are case-sensitive. Both spellings of the all and no-proxy variables are cleared,
    // but only the lower-case http_proxy.
    static constexpr const char* kNames[] = {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY",
                                             "all_proxy",  "NO_PROXY",    "no_proxy"};
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_P(BackendClient, AProxyInTheEnvironmentCarriesOnlyRequestsForOtherMachines) {
    const auto direct = platform::parseHttpUrl(server().probeAddress());
    // The proxy can only pose as another machine when the server listens on loopback.
    if (!direct || !platform::isLoopbackHost(direct->host)) GTEST_SKIP() << "the server runs on another machine";
    const testing_support::RecordingProxy proxy(server().probeAddress());
    ProxyVariables variables;
    // The line the proxy records for a forwarded save, which carries the full address.
    const std::string request = "POST " + proxy.serverAddress() + "/classes/" + kClass;
    struct Case {
        const char* name;
        std::string address;
        std::vector<std::string> throughTheProxy;
    };
    const std::vector<Case> cases{
        // The name the device routes to its embedded server, or the real server on loopback.
        {"the server's own address", server().address(), {}},
        {"the server on loopback", server().probeAddress(), {}},
        {"the server under another machine's name", proxy.serverAddress(), {request}},
    };
    // Each variable is tried alone and cleared before the next. Only the third case's save should
    // appear at the proxy: one request per variable, three in all.
    for (const char* variable : {"http_proxy", "ALL_PROXY", "all_proxy"}) {
        variables.set(variable, proxy.address());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(variable) + ", " + c.name);
            const std::size_t before = proxy.requests().size();
            configure(c.address, server().clientKey());
            const std::string deviceId = platform::makeUUIDString();
            EXPECT_EQ(save({{"deviceId", deviceId}}), "saved");
            EXPECT_EQ(stored(deviceId).size(), 1u);
            const auto requests = proxy.requests();
            // Only the proxy's requests since this case began are compared.
            EXPECT_EQ(std::vector<std::string>(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end()),
                      c.throughTheProxy);
        }
        variables.clear();
    }

    // The machines the environment exempts are reached directly: this name resolves nowhere.
    variables.set("http_proxy", proxy.address());
    // The exempted name resolves nowhere, so the direct attempt fails with 100. The proxy still
    // holds just the three requests from the loop above.
    variables.set("NO_PROXY", "tarnwick-backend.example");
    configure(proxy.serverAddress(), server().clientKey());
    EXPECT_EQ(save({{"deviceId", deviceId_}}).substr(0, 3), "100");
    EXPECT_EQ(proxy.requests().size(), 3u);
}

TEST_P(BackendClient, SilentConnectionsDoNotHoldUpTheDevicesRequests) {
    // Other processes on the machine hold connections open with half a request line each.
    std::vector<testing_support::RawConnection> silent;
    // Sixty connections, each holding half a request line, before the device sends anything.
    for (int i = 0; i < 60; ++i) {
        silent.emplace_back(server().endpoint());
        ASSERT_TRUE(silent.back().send("GET /par"));
    }
    // A device that gives up on a request after 10 s.
    configure(server().address(), server().clientKey(), 10);
    EXPECT_EQ(save({{"deviceId", deviceId_}}, kSearchableClass), "saved");
    EXPECT_EQ(find("deviceId", deviceId_), deviceId_ + ";");
}

INSTANTIATE_TEST_SUITE_P(Servers, BackendClient, testing_support::kEveryBackend, testing_support::backendName);

// A server of the test's own that answers outside the protocol.
class Misbehaving : public BackendClientFixture {
protected:
    // These tests use a listener of their own instead of a backend server, so the client needs
    // only booting.
    void SetUp() override { bootWithClient(); }
    std::string address(const world::LoopbackListener& listener) const {
        // The base path matches what the save requests in
        // ARefusedAddressIsTracedWithWhatIsWrongAndNothingGoesThere (`/parse/classes/...`).
        return "http://127.0.0.1:" + std::to_string(listener.port()) + "/parse";
    }
};

TEST_F(Misbehaving, AnAnswerOutsideTheProtocolIsAnError) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::string outcome;
    };
    // An unreadable success is 107. A readable error uses its own "code", or, when too deep to
    // read, the HTTP status. The text always names the HTTP status for error statuses.
    const std::vector<Case> cases{
        {"a body that is not JSON", 201, "<html>", "107 The server's answer could not be read."},
        {"JSON without an identifier", 201, "{\"createdAt\":\"2017-01-01T00:00:00.000Z\"}", "107 The server's answer could not be read."},
        {"an error page", 502, "Bad Gateway", "502 The server answered with HTTP status 502."},
        {"an error with a code only", 400, "{\"code\":142}", "142 The server answered with HTTP status 400."},
        {"JSON nested deeper than any answer", 201, R"({"objectId":"abcdefghij","a":)" + nestedArrays(kTooDeep) + "}",
         "107 The server's answer could not be read."},
        {"an error nested deeper than any answer", 400, R"({"code":142,"error":)" + nestedArrays(kTooDeep) + "}",
         "400 The server answered with HTTP status 400."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A listener per case. The handler holds `c` by reference, which lives until the listener
        // is destroyed at the end of the iteration.
        world::LoopbackListener listener([&c](httplib::Server& server) {
            server.Post(".*", [&c](const httplib::Request&, httplib::Response& response) {
                response.status = c.status;
                response.set_content(c.body, "application/json");
            });
        });
        ASSERT_TRUE(listener.start());
        configure(address(listener), "key");
        EXPECT_EQ(save({{"details", "x"}}), c.outcome);
    }
}

TEST_F(Misbehaving, AFoundObjectNestedDeeperThanTheBoundIsAnUnreadableAnswer) {
    // The answer's object, its results and the found object are three levels of it.
    constexpr std::size_t kFieldLevels = platform::kDeepestJsonNesting - 3;
    struct Case {
        const char* name;
        std::size_t levels;
        std::string found;
    };
    // At the bound, the found field comes back as its JSON text. One level deeper, or 200,000
    // levels deep, the whole answer is 107.
    const std::vector<Case> cases{
        {"at the bound", kFieldLevels, nestedArrays(kFieldLevels) + ";"},
        {"a level deeper", kFieldLevels + 1, "107"},
        {"200,000 levels", 200000, "107"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string answer = R"({"results":[{"objectId":"x","deviceId":)" + nestedArrays(c.levels) + "}]}";
        world::LoopbackListener listener([&answer](httplib::Server& server) {
            server.Get(".*", [&answer](const httplib::Request&, httplib::Response& response) {
                response.set_content(answer, "application/json");
            });
        });
        ASSERT_TRUE(listener.start());
        configure(address(listener), "key");
        EXPECT_EQ(find("deviceId", "y"), c.found);
    }
}

// A certificate that no authority signed, for 127.0.0.1.
class SelfSignedCertificate {
public:
    SelfSignedCertificate() : key_(EVP_EC_gen("P-256")), certificate_(X509_new()) {
        // The value 2 is X.509 version 3. The certificate is valid from now for 3600 s.
        X509_set_version(certificate_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate_), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate_), 3600);
        X509_set_pubkey(certificate_, key_);
        X509_NAME* name = X509_get_subject_name(certificate_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, and the certificate is signed with its own key,
        // which makes it self-signed.
        X509_set_issuer_name(certificate_, name);
        X509_sign(certificate_, key_, EVP_sha256());
    }
    // Both objects are owned here, which is why copying is deleted.
    ~SelfSignedCertificate() {
        X509_free(certificate_);
        EVP_PKEY_free(key_);
    }
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;
    // A TLS server that presents it.
    std::unique_ptr<httplib::Server> server() const { return std::make_unique<httplib::SSLServer>(certificate_, key_); }

private:
    EVP_PKEY* key_;
    X509* certificate_;
};

TEST_F(Misbehaving, AServerWhoseCertificateDoesNotVerifyHearsNothing) {
    const SelfSignedCertificate certificate;
    // Atomic because the handler runs on the listener's thread while the test reads the count.
    std::atomic<int> posts = 0;
    world::LoopbackListener listener(
        [&posts](httplib::Server& server) {
            server.Post(".*", [&posts](const httplib::Request&, httplib::Response& response) {
                ++posts;
                response.status = 201;
                response.set_content(R"({"objectId":"abcdefghij"})", "application/json");
            });
        },
        [&certificate] { return certificate.server(); });
    ASSERT_TRUE(listener.start());
    const std::string base = "https://127.0.0.1:" + std::to_string(listener.port());

    configure(base + "/parse", "key");
    const std::string outcome = save({{"details", "x"}});
    // The failure is code 100, with text that names the certificate. The server never received the
    // post.
    EXPECT_EQ(outcome.substr(0, 3), "100");
    EXPECT_NE(outcome.find("certificate"), std::string::npos) << outcome;
    EXPECT_EQ(posts, 0);

    // The server itself answers whoever does not ask for proof.
    httplib::SSLClient trusting("127.0.0.1", listener.port());
    // With verification off, the same server answers 201. This shows the client's failure came
    // from verifying the certificate and not from the server.
    trusting.enable_server_certificate_verification(false);
    const auto answer = trusting.Post("/parse/classes/Bug_Reports", "{}", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 201);
    EXPECT_EQ(posts, 1);
}

TEST_F(Misbehaving, AServerThatNeverAnswersEndsInAnErrorOnceTheBoundHasPassed) {
    const testing_support::SilentServer silent;
    struct Case {
        double connectTimeoutSeconds, timeoutSeconds;
    };
    // A bound below a millisecond is one all the same, not none.
    for (const Case& c : std::vector<Case>{{0.2, 0.2}, {10, 0.0004}, {0.0004, 0.0004}}) {
        SCOPED_TRACE(std::to_string(c.connectTimeoutSeconds) + " " + std::to_string(c.timeoutSeconds));
        ASSERT_TRUE(client()->initializeWithConfiguration(
            {"twserver", "key", silent.address(), c.connectTimeoutSeconds, c.timeoutSeconds}));
        const std::string outcome = save({{"details", "x"}});
        EXPECT_TRUE(outcome.starts_with("100 ")) << outcome;
        EXPECT_NE(outcome.find("timed out"), std::string::npos) << outcome;
    }
}

TEST_F(Misbehaving, AnAnswerTooLargeToTakeIsAFailureThatSaysSo) {
    struct Case {
        const char* name;
        std::function<void(httplib::Response&)> answer;
    };
    // Oversize headers, whether one long line or many 1 KiB lines, and a body one byte past
    // `kMaximumAnswerBytes` all fail the same way.
    const std::vector<Case> cases{
        {"one header line of 300 KiB",
         [](httplib::Response& response) { response.set_header("X-Padding", std::string(300 * 1024, 'a')); }},
        {"300 header lines of 1 KiB",
         [](httplib::Response& response) {
             for (int line = 0; line < 300; ++line)
                 response.set_header("X-Padding-" + std::to_string(line), std::string(1024, 'a'));
         }},
        {"a body over the bound",
         [](httplib::Response& response) {
             response.set_content(std::string(platform::kMaximumAnswerBytes + 1, ' '), "application/json");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world::LoopbackListener listener([&c](httplib::Server& server) {
            server.Post(".*", [&c](const httplib::Request&, httplib::Response& response) {
                response.status = 201;
                c.answer(response);
            });
        });
        ASSERT_TRUE(listener.start());
        configure(address(listener), "key");
        EXPECT_EQ(save({{"details", "x"}}), "100 The server's answer was too large.");
        // A response that was too large is traced as "no answer", not with its status.
        EXPECT_EQ(
            backendTraces().back(),
            "trace: backend POST Bug_Reports: no answer, error 100 \"The server's answer was too large.\"");
    }
}

TEST_F(Misbehaving, InitialisingAgainReplacesTheConfigurationButNeedsKeysFitForAHeader) {
    using namespace std::string_literals;
    // An accepted configuration replaces the one in use.
    EXPECT_TRUE(client()->initializeWithConfiguration({"app", "key", "https://second.example"}));
    EXPECT_EQ(client()->currentConfiguration()->server, "https://second.example");
    // Each configuration is refused because of an empty field, a CR or LF, or an embedded NUL. Any
    // of these could split a header or cut the value short.
    for (const ParseClientConfiguration& refused : std::vector<ParseClientConfiguration>{
             {"app", "", "https://third.example"},
             {"", "key", "https://third.example"},
             // No address, as one that held a NUL reads.
             {"app", "key", ""},
             {"app", "key\r\nX-Parse-Master-Key: forged", "https://third.example"},
             // A NUL would cut the value short where it leaves as C text.
             {"app", "key\0tail"s, "https://third.example"},
             {"app\0tail"s, "key", "https://third.example"},
             {"app", "key", "https://third.example\0.elsewhere.example/parse"s},
             {"app", "key", "https://third.example/parse\n"},
         }) {
        // Bounds the printed configuration to 60 characters.
        SCOPED_TRACE(platform::quotedText(refused.applicationId + " " + refused.clientKey + " " + refused.server, 60));
        EXPECT_FALSE(client()->initializeWithConfiguration(refused));
    }
    // After every refusal, the configuration accepted first is still in use.
    EXPECT_EQ(client()->currentConfiguration()->server, "https://second.example");
    EXPECT_EQ(client()->currentConfiguration()->clientKey, "key");
}

TEST_F(Misbehaving, ARefusedAddressIsTracedWithWhatIsWrongAndNothingGoesThere) {
    std::mutex mutex;
    std::vector<std::string> received;  // the target of each request, and its credentials if any
    world::LoopbackListener listener([&](httplib::Server& server) {
        auto record = [&](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            received.push_back(request.target + " " + request.get_header_value("Authorization"));
            response.status = 201;
            response.set_content(R"({"objectId":"abcdefghij","status":"ok"})", "application/json");
        };
        server.Post(".*", record);
        server.Get(".*", record);
    });
    ASSERT_TRUE(listener.start());
    // A file that a file: address could read, and whose word the output must never show.
    writeFile("/var/mobile/secret.txt", "secret");
    const std::string host = "127.0.0.1:" + std::to_string(listener.port());
    struct Case {
        std::string address;
        std::string reason;
    };
    const std::string login = "the server address carries a user name or password";
    const std::string notHttp = "the server address is not an http or https address";
    const std::vector<Case> refused{
        {"http://user:secret@" + host + "/parse", login},
        {"http://user@" + host + "/parse", login},
        {"http://:secret@" + host + "/parse", login},
        {"http://@" + host + "/parse", login},
        {"http://" + host + "/parse?secret=1", "the server address has a query"},
        {"http://" + host + "/parse?", "the server address has a query"},
        {"http://" + host + "/parse#secret", "the server address has a fragment"},
        {"http://" + host + "/parse#", "the server address has a fragment"},
        {"ftp://user:secret@" + host + "/parse", notHttp},
        {"file:///var/mobile/secret.txt", notHttp},
        {"secret.example/parse", notHttp},
        {"not a secret address", notHttp},
        {"http://" + host + "/parse\nsecret", "the server address holds a control character"},
        {"", "no server address"},
    };
    // Collects every refusal reason traced so far, in order.
    auto tracedRefusals = [this] {
        const std::string prefix = "trace: backend configuration refused: ";
        std::vector<std::string> reasons;
        for (const std::string& line : backendTraces())
            if (line.starts_with(prefix)) reasons.push_back(line.substr(prefix.size()));
        return reasons;
    };

    // With no address taken yet nothing is sent at all, and the trace says why.
    std::vector<std::string> reasons;
    for (const Case& c : refused) {
        // With nothing accepted yet, each refusal is traced with its reason, in the order of the
        // cases.
        EXPECT_FALSE(client()->initializeWithConfiguration({"twserver", "key", c.address}));
        reasons.push_back(c.reason);
    }
    // The save fails with error 1 without reaching the network, and it is traced as "not sent".
    EXPECT_EQ(save({{"details", "x"}}), "1 The client is not initialised.");
    EXPECT_EQ(tracedRefusals(), reasons);
    EXPECT_EQ(backendTraces().back(),
              "trace: backend Bug_Reports: not sent, error 1 \"The client is not initialised.\"");

    // After one, every request still goes to the address taken before; the health address
    // of a refused one is not loaded either.
    configure("http://" + host + "/parse", "key");
    for (const Case& c : refused) {
        SCOPED_TRACE(c.address);
        // Both the configuration and the health load trace the same reason, so the last two
        // refusals each give this case's reason.
        EXPECT_FALSE(client()->initializeWithConfiguration({"twserver", "key", c.address}));
        EXPECT_FALSE(client()->loadHealthAddress({"twserver", "key", c.address}));
        // The save still goes to the address accepted above.
        EXPECT_EQ(save({{"details", "x"}}), "saved");
        const auto refusals = tracedRefusals();
        EXPECT_EQ(std::vector<std::string>(refusals.end() - 2, refusals.end()),
                  std::vector<std::string>(2, c.reason));
    }
    for (const std::string& line : outputLines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    std::lock_guard lock(mutex);
    // The listener gets one save per refused case, all from the loop after the accepted address.
    // Each has an empty Authorization header, and none comes from the refused addresses or health
    // loads.
    EXPECT_EQ(received, std::vector<std::string>(refused.size(), "/parse/classes/Bug_Reports "));
}

TEST_F(Misbehaving, WithoutTheClientsClassesOrConfigurationNothingIsSent) {
    // No client classes are registered and no configuration is made.
    restartSimulator();
    run("boot");
    std::string outcome;
    auto object = springBoard().make<PFObject>(kClass);
    object->saveInBackgroundWithBlock([&outcome](bool succeeded, const Ref<NSError>& error) {
        outcome = succeeded ? "saved" : error->localizedDescription();
    });
    // Running the queue with no clock advance is enough: the refusal does not wait a round trip.
    device().runUntilIdle();
    EXPECT_EQ(outcome, "The client is not initialised.");
}

}  // namespace
