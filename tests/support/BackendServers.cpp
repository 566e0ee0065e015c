#include "support/BackendServers.h"

#include "backend/EmbeddedServer.h"
#include "core/PropertyList.h"
#include "device/Phone.h"

#include <httplib.h>

#include <cstdlib>
#include <stdexcept>
#include <tuple>

namespace testing_support {

namespace {

using json = nlohmann::json;

// "http://host:port/mount" -> "http://host:port" and "/mount".
std::pair<std::string, std::string> splitAddress(const std::string& address) {
    const auto authority = address.find("://");
    const auto path = authority == std::string::npos ? std::string::npos : address.find('/', authority + 3);
    if (path == std::string::npos) return {address, ""};
    std::string mount = address.substr(path);
    if (mount.ends_with('/')) mount.pop_back();
    return {address.substr(0, path), mount};
}

// Passes a request on to the server at `base` ("http://host:port") as `target`, with the
// object store's keys, and its answer back; 502 when none comes.
void forward(const std::string& base, const std::string& target, const httplib::Request& request,
             httplib::Response& response) {
    httplib::Client client(base);
    httplib::Headers headers;
    for (const char* name : {"X-Parse-Application-Id", "X-Parse-Client-Key"})
        if (request.has_header(name)) headers.emplace(name, request.get_header_value(name));
    const auto answer = request.method == "POST" ? client.Post(target, headers, request.body, "application/json")
                                                 : client.Get(target, headers);
    if (!answer) {
        response.status = 502;
        return;
    }
    response.status = answer->status;
    response.set_content(answer->body, answer->get_header_value("Content-Type"));
}

ProbeAnswer answerOf(const httplib::Result& result) {
    if (!result) return {};
    return {result->status, json::parse(result->body, nullptr, false)};
}

}  // namespace

std::string backendName(const testing::TestParamInfo<BackendKind>& info) {
    return info.param == BackendKind::embedded ? "Embedded" : "ParseServer";
}

void PrintTo(BackendKind kind, std::ostream* out) {
    *out << (kind == BackendKind::embedded ? "the embedded server" : "parse-server");
}

std::optional<ServerAddress> parseServerFromEnvironment() {
    const char* address = std::getenv("TARNWICK_PARSE_SERVER");
    const char* clientKey = std::getenv("TARNWICK_PARSE_CLIENT_KEY");
    if (!address || !*address || !clientKey || !*clientKey) return std::nullopt;
    return ServerAddress{address, clientKey};
}

struct ServerProbe::Connection {
    explicit Connection(const std::string& base) : client(base) {
        client.set_connection_timeout(5);
        client.set_read_timeout(10);
    }
    mutable httplib::Client client;
};

ServerProbe::ServerProbe(const std::string& address, std::string applicationId, std::string clientKey)
    : applicationId_(std::move(applicationId)), clientKey_(std::move(clientKey)) {
    auto [base, mount] = splitAddress(address);
    connection_ = std::make_unique<Connection>(base);
    mountPath_ = mount;
}

ServerProbe::~ServerProbe() = default;

ProbeAnswer ServerProbe::get(const std::string& path, bool withKeys) const {
    if (withKeys) return getWithKeys(path, applicationId_, clientKey_);
    return answerOf(connection_->client.Get(mountPath_ + path));
}

ProbeAnswer ServerProbe::getWithKeys(const std::string& path, const std::string& applicationId,
                                     const std::string& clientKey) const {
    const httplib::Headers headers{{"X-Parse-Application-Id", applicationId}, {"X-Parse-Client-Key", clientKey}};
    return answerOf(connection_->client.Get(mountPath_ + path, headers));
}

ProbeAnswer ServerProbe::post(const std::string& path, const std::string& body) const {
    const httplib::Headers headers{{"X-Parse-Application-Id", applicationId_}, {"X-Parse-Client-Key", clientKey_}};
    return answerOf(connection_->client.Post(mountPath_ + path, headers, body, "application/json"));
}

ProbeAnswer ServerProbe::find(const std::string& className, const json& where) const {
    const httplib::Headers headers{{"X-Parse-Application-Id", applicationId_}, {"X-Parse-Client-Key", clientKey_}};
    const httplib::Params params{{"where", where.dump()}};
    return answerOf(connection_->client.Get(mountPath_ + "/classes/" + className, params, headers));
}

ProbeAnswer ServerProbe::create(const std::string& className, const json& fields) const {
    return post("/classes/" + className, fields.dump());
}

std::vector<json> ServerProbe::objects(const std::string& className, const json& where) const {
    const ProbeAnswer answer = find(className, where);
    if (answer.status != 200 || !answer.body.is_object() || !answer.body.contains("results")) {
        ADD_FAILURE() << "finding " << className << " answered " << answer.status << " " << answer.body;
        return {};
    }
    return answer.body["results"].get<std::vector<json>>();
}

LoopbackRelay::LoopbackRelay(const std::string& target)
    : listener_([this](httplib::Server& server) {
          auto relay = [base = targetBase_](const httplib::Request& request, httplib::Response& response) {
              forward(base, request.target, request, response);
          };
          server.Get(".*", relay);
          server.Post(".*", relay);
      }) {
    std::tie(targetBase_, mountPath_) = splitAddress(target);
    if (std::string failure; !listener_.start(&failure)) throw std::runtime_error("the relay: " + failure);
}

std::string LoopbackRelay::address() const {
    return "http://127.0.0.1:" + std::to_string(listener_.port()) + mountPath_;
}

RecordingProxy::RecordingProxy(const std::string& target)
    : listener_([this](httplib::Server& server) {
          auto relay = [this](const httplib::Request& request, httplib::Response& response) {
              {
                  std::lock_guard lock(mutex_);
                  requests_.push_back(request.method + " " + request.target);
              }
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

std::string RecordingProxy::serverAddress() const { return kNamePrefix + mountPath_; }

std::vector<std::string> RecordingProxy::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool BackendUnderTest::available(BackendKind kind) {
    return kind == BackendKind::embedded || parseServerFromEnvironment().has_value();
}

BackendUnderTest::BackendUnderTest(BackendKind kind, platform::Phone& device) : kind_(kind), device_(device) {
    if (kind == BackendKind::parseServer) {
        const auto server = parseServerFromEnvironment().value();
        address_ = probeAddress_ = server.address;
        clientKey_ = server.clientKey;
    } else {
        const auto settings = platform::PlistDictionary::readFromFile(device.files().resolve(kBackendSettings)).value();
        address_ = settings.stringValue("serverAddress").value();
        clientKey_ = settings.stringValue("clientKey").value();
        probeAddress_ = "http://127.0.0.1:" + std::to_string(device.backendServer().port()) +
                        platform::EmbeddedServer::kMountPath;
    }
    probe_ = std::make_unique<ServerProbe>(probeAddress_, kApplicationId, clientKey_);
}

BackendUnderTest::~BackendUnderTest() = default;

std::string BackendUnderTest::stoppableAddress() {
    if (kind_ == BackendKind::embedded) return address_;
    if (!relay_) relay_ = std::make_unique<LoopbackRelay>(address_);
    return relay_->address();
}

void BackendUnderTest::stop() {
    if (kind_ == BackendKind::embedded) return device_.backendServer().stop();
    stoppableAddress();
    relay_->stop();
}

void BackendUnderTest::start() {
    if (kind_ == BackendKind::embedded) {
        device_.backendServer().start();
        return;
    }
    stoppableAddress();
    relay_->start();
}

}  // namespace testing_support
