// The servers the backend tests run against, and what the tests use to look at them from
// outside the device:
//   - the simulator's embedded server for the device, always;
//   - a real parse-server when TARNWICK_PARSE_SERVER (its address with the mount path),
//     TARNWICK_PARSE_CLIENT_KEY and TARNWICK_PARSE_MASTER_KEY name one (scripts/parse-server
//     run ...); without them the tests of that variant are skipped.
// Tests on a real server share its store with every earlier run: they look only at objects
// carrying their own device's identifier.
#pragma once

#include "world/LoopbackListener.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Phone;
}

namespace world {
class EmbeddedServer;
}

namespace testing_support {

enum class BackendKind { embedded, parseServer };

// "Embedded", "ParseServer": the suffix of each variant's name, and how a test's parameter is
// printed.
std::string backendName(const testing::TestParamInfo<BackendKind>& info);
void PrintTo(BackendKind kind, std::ostream* out);
inline const auto kEveryBackend = testing::Values(BackendKind::embedded, BackendKind::parseServer);

struct ServerAddress {
    std::string address;  // "http://127.0.0.1:1337/parse"
    std::string clientKey;
    std::string masterKey;
};

// The real server the environment names, if any.
std::optional<ServerAddress> parseServerFromEnvironment();

// An answer as the test sees it: the status (0 when none came) and the body read as JSON
// (discarded when it is not).
struct ProbeAnswer {
    int status = 0;
    nlohmann::json body;
};

// How a request's body is sent: with its length announced, or in chunks.
enum class BodyFraming { contentLength, chunked };

// A protocol client of the tests' own, independent of the device's, for asking a server what
// anyone holding the client key may ask, and for putting there what another device would.
class ServerProbe {
public:
    ServerProbe(const std::string& address, std::string applicationId, std::string clientKey);
    ~ServerProbe();

    // A request with the probe's keys unless `withKeys` is false.
    ProbeAnswer get(const std::string& path, bool withKeys = true) const;
    ProbeAnswer post(const std::string& path, const std::string& body,
                     BodyFraming framing = BodyFraming::contentLength) const;
    // GET, POST, PUT or DELETE with the probe's keys.
    ProbeAnswer send(const std::string& method, const std::string& path, const std::string& body = "") const;
    // The same with other keys.
    ProbeAnswer getWithKeys(const std::string& path, const std::string& applicationId,
                            const std::string& clientKey) const;

    // A find, with the "limit" parameter when one is given.
    ProbeAnswer find(const std::string& className, const nlohmann::json& where,
                     const std::optional<std::string>& limit = std::nullopt) const;
    ProbeAnswer create(const std::string& className, const nlohmann::json& fields) const;
    // The objects of a class matching `where`; a test failure, and none, when the server
    // does not answer with them.
    std::vector<nlohmann::json> objects(const std::string& className, const nlohmann::json& where) const;
    // A find as the server's operator asks it, with the master key.
    ProbeAnswer findAsOperator(const std::string& className, const nlohmann::json& where,
                               const std::string& masterKey) const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::string mountPath_;
    std::string applicationId_;
    std::string clientKey_;
};

// Where a server listens.
struct Endpoint {
    std::string host;
    int port = 0;
};

// A TCP connection to a server's port, closed when it goes; not connected (-1) when the
// server cannot be reached.
class RawConnection {
public:
    explicit RawConnection(const Endpoint& server);
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept : socket_(std::exchange(other.socket_, -1)) {}
    RawConnection& operator=(RawConnection&&) = delete;

    bool connected() const { return socket_ >= 0; }
    bool send(const std::string& bytes) const;
    // What the server sends until it closes the connection.
    std::string receiveAll() const;
    // Whether the server closes the connection within `wait`; what it sends meanwhile is
    // dropped.
    bool endsWithin(std::chrono::milliseconds wait) const;

private:
    int socket_ = -1;
};

// Puts an object of a class into the embedded server's store behind its back, with `fields`
// and one field more nested past the bound, as a server that took JSON of any depth would have
// stored it; its identifier, or none when the store refuses it.
std::optional<std::string> storeUnreadableObject(platform::Phone& device, const std::string& className,
                                                 const nlohmann::json& fields);

// An address in front of a server that a test can take down and bring back, for a server
// the test cannot stop itself: while stopped, its port refuses connections as a stopped
// server's would.
class LoopbackRelay {
public:
    explicit LoopbackRelay(const std::string& target);
    std::string address() const;  // with the target's mount path
    void start() { listener_.start(); }
    void stop() { listener_.stop(); }

private:
    std::string targetBase_;
    std::string mountPath_;
    world::LoopbackListener listener_;
};

// An HTTP proxy on loopback that records every request it is asked to carry ("POST
// http://name/parse/classes/X") and carries those for its server's name to the server at
// `target` (its address with the mount path); anything else it answers with 502.
class RecordingProxy {
public:
    // The name it serves, which resolves nowhere else: a reserved one.
    static constexpr const char* kNamePrefix = "http://tarnwick-backend.example";

    explicit RecordingProxy(const std::string& target);
    std::string address() const;        // the proxy's own, for http_proxy and its kin
    std::string serverAddress() const;  // the server under the proxy's name, with its mount path
    std::vector<std::string> requests() const;

private:
    std::string targetBase_;
    std::string mountPath_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    world::LoopbackListener listener_;
};

// The server a variant of a test runs against, as the test sees it: the address and key a
// device sends with, a probe to look at it from outside, and a way to take it down and bring
// it back (the embedded server itself; a relay in front of a real one).
class BackendUnderTest {
public:
    static constexpr const char* kApplicationId = "twserver";
    static constexpr const char* kBackendSettings = "/Library/PreferenceBundles/TarnwickPreferences.bundle/Backend.plist";

    // Whether the variant can run here.
    static bool available(BackendKind kind);

    // `device` is booted from the package, whose Backend.plist names the embedded server,
    // which the simulator runs as `embedded`.
    BackendUnderTest(BackendKind kind, platform::Phone& device, world::EmbeddedServer& embedded);
    ~BackendUnderTest();

    BackendKind kind() const { return kind_; }
    const std::string& address() const { return address_; }
    const std::string& clientKey() const { return clientKey_; }
    const ServerProbe& probe() const { return *probe_; }
    // The address the probe reaches the server at, with the mount path: no name the device
    // routes, a loopback one where the server runs on this machine.
    const std::string& probeAddress() const { return probeAddress_; }
    // Where the server itself listens (not the name the device's network routes).
    Endpoint endpoint() const;
    // What the server holds as its operator sees it, whatever the class's permissions give
    // the public: the objects of a class whose fields equal `where`, in the order they were
    // saved, as a find answers them. A test failure, and none, when they cannot be read.
    std::vector<nlohmann::json> stored(const std::string& className, const nlohmann::json& where) const;

    // An address of the same server that stop() takes down.
    std::string stoppableAddress();
    void stop();
    void start();

private:
    BackendKind kind_;
    platform::Phone& device_;
    world::EmbeddedServer& embedded_;
    std::string address_;
    std::string clientKey_;
    std::string masterKey_;
    std::string probeAddress_;
    std::unique_ptr<ServerProbe> probe_;
    std::unique_ptr<LoopbackRelay> relay_;
};

}  // namespace testing_support
