/*
 * Helpers for tests that talk to a backend, either the simulator's embedded server or an external
 * parse-server named by environment variables. ServerProbe sends HTTP requests carrying the
 * application id and client key, with the address's mount path added in front of every path.
 * RawConnection sends bytes over a plain socket. LoopbackRelay and RecordingProxy listen on
 * loopback and forward GET and POST to the target; the proxy records every request first.
 * BackendUnderTest picks the server for a BackendKind, reads its address and keys, and for an
 * external server routes stop and start through a relay.
 */
#include "support/BackendServers.h"
#include "support/NestedJson.h"

#include "backend/BoundedJson.h"
#include "core/PropertyList.h"
#include "device/Phone.h"
#include "world/EmbeddedServer.h"
#include "world/ObjectStore.h"

#include <httplib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <tuple>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

namespace {

using json = nlohmann::json;

// The size of each chunk of a body sent in chunks.
constexpr std::size_t kBodyChunk = 64 * 1024;

// "http://host:port/mount" -> "http://host:port" and "/mount".
std::pair<std::string, std::string> splitAddress(const std::string& address) {
    const auto authority = address.find("://");
    const auto path = authority == std::string::npos ? std::string::npos : address.find('/', authority + 3);
    if (path == std::string::npos) return {address, ""};
    std::string mount = address.substr(path);
    // Dropping a trailing slash keeps mount + "/classes/..." free of a doubled slash.
    if (mount.ends_with('/')) mount.pop_back();
    return {address.substr(0, path), mount};
}

// Passes a request on to the server at `base` ("http://host:port") as `target`, with the
// object store's keys, and its answer back; 502 when none comes.
void forward(const std::string& base, const std::string& target, const httplib::Request& request,
             httplib::Response& response) {
    // A fresh client is made for each request, so no connection is kept between forwarded calls.
    httplib::Client client(base);
    httplib::Headers headers;
    // Only the two key headers are copied onto the forwarded request.
    for (const char* name : {"X-Parse-Application-Id", "X-Parse-Client-Key"})
        if (request.has_header(name)) headers.emplace(name, request.get_header_value(name));
    // Every method other than POST is sent on as a GET.
    const auto answer = request.method == "POST" ? client.Post(target, headers, request.body, "application/json")
                                                 : client.Get(target, headers);
    // An empty result means the target could not be reached. 502 tells the caller so.
    if (!answer) {
        response.status = 502;
        return;
    }
    response.status = answer->status;
    response.set_content(answer->body, answer->get_header_value("Content-Type"));
}

// Returns an empty answer when no response came. Otherwise it keeps the status and the body parsed
// without throwing, so a body that is not JSON becomes a discarded value.
ProbeAnswer answerOf(const httplib::Result& result) {
    if (!result) return {};
    return {result->status, json::parse(result->body, nullptr, false)};
}

httplib::Headers keyHeaders(const std::string& applicationId, const std::string& clientKey) {
    return {{"X-Parse-Application-Id", applicationId}, {"X-Parse-Client-Key", clientKey}};
}

// Objects as a find answers them: the identifier, the dates and the fields.
json asAnswered(const world::StoredObject& object) {
    json answered = {{"objectId", object.objectId}, {"createdAt", object.createdAt}, {"updatedAt", object.updatedAt}};
    answered.update(object.fields);
    return answered;
}

// The results of a find; a test failure, and none, when the server did not answer with them.
std::vector<json> resultsOf(const ProbeAnswer& answer, const std::string& className) {
    // A status other than 200, a body that is not an object, or one without "results" (an
    // unparsable body included) is recorded as a test failure and gives an empty list.
    if (answer.status != 200 || !answer.body.is_object() || !answer.body.contains("results")) {
        ADD_FAILURE() << "finding " << className << " answered " << answer.status << " " << answer.body;
        return {};
    }
    return answer.body["results"].get<std::vector<json>>();
}

}  // namespace

std::string backendName(const testing::TestParamInfo<BackendKind>& info) {
    // This name becomes part of the parameterized test names, so it uses letters only.
    return info.param == BackendKind::embedded ? "Embedded" : "ParseServer";
}

void PrintTo(BackendKind kind, std::ostream* out) {
    *out << (kind == BackendKind::embedded ? "the embedded server" : "parse-server");
}

// All three variables must be set and non-empty; if any one is missing, there is no external
// server to test against.
std::optional<ServerAddress> parseServerFromEnvironment() {
    const char* address = std::getenv("TARNWICK_PARSE_SERVER");
    const char* clientKey = std::getenv("TARNWICK_PARSE_CLIENT_KEY");
    const char* masterKey = std::getenv("TARNWICK_PARSE_MASTER_KEY");
    for (const char* value : {address, clientKey, masterKey})
        if (!value || !*value) return std::nullopt;
    return ServerAddress{address, clientKey, masterKey};
}

// Keeps httplib out of the header. The client is mutable because the probe's const methods still
// send through it.
struct ServerProbe::Connection {
    explicit Connection(const std::string& base) : client(base) {
        // Timeouts in seconds, so a server that never answers fails the probe instead of hanging
        // the test.
        client.set_connection_timeout(5);
        client.set_read_timeout(10);
    }
    mutable httplib::Client client;
};

ServerProbe::ServerProbe(const std::string& address, std::string applicationId, std::string clientKey)
    : applicationId_(std::move(applicationId)), clientKey_(std::move(clientKey)) {
    // The client takes only the scheme, host and port, so the mount path is kept apart and added
    // in front of every request path.
    auto [base, mount] = splitAddress(address);
    connection_ = std::make_unique<Connection>(base);
    mountPath_ = mount;
}

ServerProbe::~ServerProbe() = default;

ProbeAnswer ServerProbe::get(const std::string& path, bool withKeys) const {
    if (withKeys) return getWithKeys(path, applicationId_, clientKey_);
    // Without keys, the request carries no headers at all.
    return answerOf(connection_->client.Get(mountPath_ + path));
}

ProbeAnswer ServerProbe::getWithKeys(const std::string& path, const std::string& applicationId,
                                     const std::string& clientKey) const {
    return answerOf(connection_->client.Get(mountPath_ + path, keyHeaders(applicationId, clientKey)));
}

// contentLength sends the body in one piece. Any other framing uses a content provider with no
// length, which sends the body in pieces of at most kBodyChunk bytes.
ProbeAnswer ServerProbe::post(const std::string& path, const std::string& body, BodyFraming framing) const {
    const auto headers = keyHeaders(applicationId_, clientKey_);
    if (framing == BodyFraming::contentLength)
        return answerOf(connection_->client.Post(mountPath_ + path, headers, body, "application/json"));
    return answerOf(connection_->client.Post(
        mountPath_ + path, headers,
        [&body](std::size_t offset, httplib::DataSink& sink) {
            // The provider is called with the running offset. It writes the next piece, and once
            // the offset reaches the size it marks the end. A 100 KiB body goes out as 64 KiB and
            // then 36 KiB.
            if (offset < body.size()) return sink.write(body.data() + offset, std::min(kBodyChunk, body.size() - offset));
            sink.done();
            return true;
        },
        "application/json"));
}

// Any method other than GET, PUT or DELETE goes out through post, with Content-Length framing.
ProbeAnswer ServerProbe::send(const std::string& method, const std::string& path, const std::string& body) const {
    const auto headers = keyHeaders(applicationId_, clientKey_);
    const std::string target = mountPath_ + path;
    httplib::Client& client = connection_->client;
    if (method == "GET") return answerOf(client.Get(target, headers));
    if (method == "PUT") return answerOf(client.Put(target, headers, body, "application/json"));
    if (method == "DELETE") return answerOf(client.Delete(target, headers, body, "application/json"));
    return post(path, body);
}

ProbeAnswer ServerProbe::find(const std::string& className, const json& where,
                              const std::optional<std::string>& limit) const {
    // The where clause travels as its JSON text in the query. limit is added only when given, and
    // otherwise the server's default applies.
    httplib::Params params{{"where", where.dump()}};
    if (limit) params.emplace("limit", *limit);
    return answerOf(connection_->client.Get(mountPath_ + "/classes/" + className, params,
                                            keyHeaders(applicationId_, clientKey_)));
}

ProbeAnswer ServerProbe::findAsOperator(const std::string& className, const json& where,
                                        const std::string& masterKey) const {
    // A real server keeps every run's objects: the limit is well above what one test makes.
    const httplib::Params params{{"where", where.dump()}, {"limit", "10000"}};
    // The master key replaces the client key, so the query is made as the server's operator rather
    // than as a client.
    const httplib::Headers headers{{"X-Parse-Application-Id", applicationId_}, {"X-Parse-Master-Key", masterKey}};
    return answerOf(connection_->client.Get(mountPath_ + "/classes/" + className, params, headers));
}

ProbeAnswer ServerProbe::create(const std::string& className, const json& fields) const {
    return post("/classes/" + className, fields.dump());
}

std::vector<json> ServerProbe::objects(const std::string& className, const json& where) const {
    return resultsOf(find(className, where), className);
}

// Tries each address the name resolves to, IPv4 or IPv6, in turn, and stops at the first that
// connects. A socket that fails to connect is closed and reset to -1.
RawConnection::RawConnection(const Endpoint& server) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(server.host.c_str(), std::to_string(server.port).c_str(), &hints, &found) != 0) return;
    for (addrinfo* address = found; address && socket_ < 0; address = address->ai_next) {
        socket_ = ::socket(address->ai_family, address->ai_socktype, address->ai_protocol);
        if (socket_ >= 0 && ::connect(socket_, address->ai_addr, address->ai_addrlen) != 0) {
            ::close(socket_);
            socket_ = -1;
        }
    }
    // The list is freed only on the path where getaddrinfo succeeded.
    freeaddrinfo(found);
}

RawConnection::~RawConnection() {
    if (socket_ >= 0) ::close(socket_);
}

bool RawConnection::send(const std::string& bytes) const {
    // MSG_NOSIGNAL keeps a send to a closed peer from raising SIGPIPE. A partial send counts as a
    // failure.
    return connected() && ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string RawConnection::receiveAll() const {
    std::string received;
    char buffer[4096];
    // Reads until the peer closes (recv returns 0) or an error occurs, so it blocks for as long as
    // the server keeps the connection open.
    for (ssize_t length; connected() && (length = ::recv(socket_, buffer, sizeof buffer, 0)) > 0;)
        received.append(buffer, static_cast<std::size_t>(length));
    return received;
}

// Returns true only when the peer closes or fails before the deadline. Data that arrives meanwhile
// is read and thrown away, and the time left is recomputed on each pass.
bool RawConnection::endsWithin(std::chrono::milliseconds wait) const {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{socket_, POLLIN, 0};
        // The time running out, a poll timeout or a poll failure all mean the connection did not
        // end in time.
        if (!connected() || left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            return false;
        if (::recv(socket_, buffer, sizeof buffer, 0) <= 0) return true;
    }
}

// Inserts an object straight into the device's store, its "spoilt" field nested one level deeper
// than kDeepestJsonNesting. Returns the new id, or nothing when the store cannot be opened or the
// insert fails.
std::optional<std::string> storeUnreadableObject(platform::Phone& device, const std::string& className,
                                                 const json& fields) {
    const auto store = world::ObjectStore::open(device.files().resolve(world::EmbeddedServer::kStorePath));
    json spoilt = fields;
    spoilt["spoilt"] = json::parse(nestedArrays(platform::kDeepestJsonNesting + 1));
    const auto object = store ? store->insert(className, spoilt) : std::nullopt;
    if (!object) return std::nullopt;
    return object->objectId;
}

// Every GET and POST, on any path, is forwarded to the target base with its path unchanged.
LoopbackRelay::LoopbackRelay(const std::string& target)
    : listener_([this](httplib::Server& server) {
          auto relay = [base = targetBase_](const httplib::Request& request, httplib::Response& response) {
              forward(base, request.target, request, response);
          };
          server.Get(".*", relay);
          server.Post(".*", relay);
      }) {
    // The base is what requests are forwarded to. The mount path is added back only in address().
    std::tie(targetBase_, mountPath_) = splitAddress(target);
    if (std::string failure; !listener_.start(&failure)) throw std::runtime_error("the relay: " + failure);
}

std::string LoopbackRelay::address() const {
    // The mount path stays in the address, so clients send full paths and the relay passes them on
    // as they are.
    return "http://127.0.0.1:" + std::to_string(listener_.port()) + mountPath_;
}

RecordingProxy::RecordingProxy(const std::string& target)
    : listener_([this](httplib::Server& server) {
          // Each request is recorded under the lock before anything else, including requests that
          // are later refused.
          auto relay = [this](const httplib::Request& request, httplib::Response& response) {
              {
                  std::lock_guard lock(mutex_);
                  requests_.push_back(request.method + " " + request.target);
              }
              // Only paths that begin with kNamePrefix are forwarded, with the prefix cut off; all
              // others get 502.
              if (!request.target.starts_with(kNamePrefix)) {
                  response.status = 502;
                  return;
              }
              forward(targetBase_, request.target.substr(std::string_view(kNamePrefix).size()), request, response);
          };
          server.Get(".*", relay);
          server.Post(".*", relay);
      }) {
    std::tie(targetBase_, mountPath_) = splitAddress(target);
    if (std::string failure; !listener_.start(&failure)) throw std::runtime_error("the proxy: " + failure);
}

std::string RecordingProxy::address() const { return "http://127.0.0.1:" + std::to_string(listener_.port()); }

// The server address handed to clients: the prefix that the proxy strips, followed by the target's
// mount path.
std::string RecordingProxy::serverAddress() const { return kNamePrefix + mountPath_; }

std::vector<std::string> RecordingProxy::requests() const {
    // Returns a copy taken under the lock, because the server's handlers may still be appending.
    std::lock_guard lock(mutex_);
    return requests_;
}

bool BackendUnderTest::available(BackendKind kind) {
    // The embedded server is always available; parse-server is available only when the environment
    // names one.
    return kind == BackendKind::embedded || parseServerFromEnvironment().has_value();
}

BackendUnderTest::BackendUnderTest(BackendKind kind, platform::Phone& device, world::EmbeddedServer& embedded)
    : kind_(kind), device_(device), embedded_(embedded) {
    // value() throws when the environment names no server, which is why callers check available()
    // first.
    if (kind == BackendKind::parseServer) {
        const auto server = parseServerFromEnvironment().value();
        address_ = probeAddress_ = server.address;
        clientKey_ = server.clientKey;
        masterKey_ = server.masterKey;
    } else {
        // For the embedded server, the device's own backend settings supply the address and client
        // key it uses. Probes go straight to the embedded server's port on loopback, and no master
        // key is set.
        const auto settings = platform::PlistDictionary::readFromFile(device.files().resolve(kBackendSettings)).value();
        address_ = settings.stringValue("serverAddress").value();
        clientKey_ = settings.stringValue("clientKey").value();
        probeAddress_ = "http://127.0.0.1:" + std::to_string(embedded.port()) +
                        world::EmbeddedServer::kMountPath;
    }
    probe_ = std::make_unique<ServerProbe>(probeAddress_, kApplicationId, clientKey_);
}

BackendUnderTest::~BackendUnderTest() = default;

Endpoint BackendUnderTest::endpoint() const {
    const std::string base = splitAddress(probeAddress_).first;
    const std::string authority = base.substr(base.find("://") + 3);
    const auto colon = authority.rfind(':');
    if (colon == std::string::npos) return {authority, base.starts_with("https:") ? 443 : 80};
    return {authority.substr(0, colon), std::stoi(authority.substr(colon + 1))};
}

std::vector<json> BackendUnderTest::stored(const std::string& className, const json& where) const {
    // A real server is read through the probe, using the master key.
    if (kind_ == BackendKind::parseServer) return resultsOf(probe_->findAsOperator(className, where, masterKey_), className);
    // The embedded server's operator is the simulator: it reads the device's store itself.
    const auto store = world::ObjectStore::open(device_.files().resolve(world::EmbeddedServer::kStorePath));
    // SIZE_MAX puts no limit on how many objects are read.
    const auto found = store ? store->find(className, where, SIZE_MAX) : std::nullopt;
    if (!found) {
        ADD_FAILURE() << "the device's store cannot be read";
        return {};
    }
    std::vector<json> objects;
    for (const world::StoredObject& object : *found) objects.push_back(asAnswered(object));
    return objects;
}

// The embedded server's own address works here because that server can be stopped directly.
// Otherwise a relay is made on first use and its loopback address is returned.
std::string BackendUnderTest::stoppableAddress() {
    if (kind_ == BackendKind::embedded) return address_;
    if (!relay_) relay_ = std::make_unique<LoopbackRelay>(address_);
    return relay_->address();
}

void BackendUnderTest::stop() {
    if (kind_ == BackendKind::embedded) return embedded_.stop();
    // Ensures the relay exists before stopping it. Stopping the relay cuts the device off from the
    // external server without touching that server.
    stoppableAddress();
    relay_->stop();
}

void BackendUnderTest::start() {
    if (kind_ == BackendKind::embedded) {
        embedded_.start();
        return;
    }
    stoppableAddress();
    relay_->start();
}

}  // namespace testing_support
