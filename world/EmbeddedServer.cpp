#include "world/EmbeddedServer.h"

#include "world/ClassRequests.h"

#include <httplib.h>

namespace world {

namespace {

using json = nlohmann::json;
using httplib::Server;

// parse-server's default cap on a request's body ("20mb").
constexpr std::size_t kLargestBody = 20 * 1024 * 1024;

void answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json; charset=utf-8");
}

void refuse(httplib::Response& response, const Refusal& refusal) {
    answer(response, refusal.status, {{"code", refusal.code}, {"error", refusal.message}});
}

void answerInternalError(httplib::Response& response) {
    refuse(response, {500, kParseInternalServerError, "An internal server error occurred"});
}

void answerNotFound(const httplib::Request& request, httplib::Response& response) {
    answer(response, 404, {{"error", "Cannot " + request.method + " " + request.path}});
}

bool authorised(const httplib::Request& request, const ObjectStore& store) {
    return request.get_header_value("X-Parse-Application-Id") == store.applicationId() &&
           request.get_header_value("X-Parse-Client-Key") == store.clientKey();
}

std::optional<std::string> parameter(const httplib::Request& request, const char* name) {
    if (!request.has_param(name)) return std::nullopt;
    return request.get_param_value(name);
}

// A class's address, "{mount}/classes/{Class}", or an object's, ".../{Class}/{objectId}".
struct ClassAddress {
    std::string className;
    bool namesAnObject;
};

std::optional<ClassAddress> classAddress(const std::string& path) {
    const std::string prefix = std::string(EmbeddedServer::kMountPath) + "/classes/";
    if (!path.starts_with(prefix)) return std::nullopt;
    const std::string rest = path.substr(prefix.size());
    const auto slash = rest.find('/');
    if (slash == std::string::npos) return rest.empty() ? std::nullopt : std::optional(ClassAddress{rest, false});
    const bool oneObject = slash > 0 && slash + 1 < rest.size() && rest.find('/', slash + 1) == std::string::npos;
    return oneObject ? std::optional(ClassAddress{rest.substr(0, slash), true}) : std::nullopt;
}

// Answers, before any body is read, every request the server does not serve: without the
// application's keys, at an address it does not know, or for an operation the class does not
// give the public. What passes is a find or a new object of a class that permits it.
Server::HandlerResponse screen(const ObjectStore* store, const httplib::Request& request, httplib::Response& response) {
    if (request.method == "GET" && request.path == std::string(EmbeddedServer::kMountPath) + "/health")
        return Server::HandlerResponse::Unhandled;
    const auto address = classAddress(request.path);
    const auto operation =
        address ? classOperation(request.method, address->namesAnObject, parameter(request, "count")) : std::nullopt;
    const ClassSchema* schema = store && address ? store->classSchema(address->className) : nullptr;
    if (!store) answerInternalError(response);
    else if (!authorised(request, *store)) answer(response, 403, {{"error", "unauthorized"}});
    else if (!operation) answerNotFound(request, response);
    else if (!schema || !schema->permits(*operation)) refuse(response, permissionDenied());
    else return Server::HandlerResponse::Unhandled;
    return Server::HandlerResponse::Handled;
}

json objectAsJson(const StoredObject& object) {
    json result = {{"objectId", object.objectId}, {"createdAt", object.createdAt}, {"updatedAt", object.updatedAt}};
    for (const auto& [key, value] : object.fields.items()) result[key] = value;
    return result;
}

// The body, up to the cap. The library holds a body whose length is announced to its payload
// limit and reads the rest of a longer one without keeping it; a body sent in chunks or up to
// the end of the connection is only counted as it comes, so it is held to the same cap here
// and its rest read and dropped the same way. None, with the answer given, when the body is
// too large or cannot be read.
std::optional<std::string> readBody(const httplib::ContentReader& read, httplib::Response& response) {
    std::string body;
    bool tooLarge = false;
    const bool whole = read([&](const char* data, std::size_t length) {
        if (!tooLarge && body.size() + length > kLargestBody) {
            tooLarge = true;
            std::string().swap(body);
        }
        if (!tooLarge) body.append(data, length);
        return true;
    });
    if (tooLarge || response.status == 413) answer(response, 413, {{"error", "request entity too large"}});
    else if (whole) return body;
    return std::nullopt;
}

void create(ObjectStore& store, const std::string& className, const std::string& body, httplib::Response& response) {
    auto fields = newObjectFields(className, *store.classSchema(className), body);
    if (auto* refusal = std::get_if<Refusal>(&fields)) return refuse(response, *refusal);
    auto object = store.insert(className, std::get<json>(fields));
    if (!object) return answerInternalError(response);
    response.set_header("Location", std::string(EmbeddedServer::kMountPath) + "/classes/" + className + "/" + object->objectId);
    answer(response, 201, {{"objectId", object->objectId}, {"createdAt", object->createdAt}});
}

void find(const ObjectStore& store, const std::string& className, const httplib::Request& request,
          httplib::Response& response) {
    auto query = findQuery(parameter(request, "where"), parameter(request, "limit"));
    if (auto* refusal = std::get_if<Refusal>(&query)) return refuse(response, *refusal);
    const auto& [conditions, limit] = std::get<FindQuery>(query);
    const auto found = store.find(className, conditions, limit);
    if (!found) return answerInternalError(response);
    json results = json::array();
    for (const StoredObject& object : *found) results.push_back(objectAsJson(object));
    answer(response, 200, {{"results", results}});
}

}  // namespace

EmbeddedServer::EmbeddedServer(std::filesystem::path storeFile)
    : storeFile_(std::move(storeFile)), listener_([this](httplib::Server& server) { route(server); }) {}

EmbeddedServer::~EmbeddedServer() { stop(); }

bool EmbeddedServer::start(std::string* failure) {
    if (isRunning()) return true;
    {
        std::lock_guard lock(mutex_);
        store_ = ObjectStore::open(storeFile_);
    }
    return listener_.start(failure);
}

void EmbeddedServer::route(httplib::Server& server) {
    server.set_payload_max_length(kLargestBody);
    std::shared_ptr<ObjectStore> store;
    {
        std::lock_guard lock(mutex_);
        store = store_;
    }
    server.set_pre_routing_handler([store](const httplib::Request& request, httplib::Response& response) {
        return screen(store.get(), request, response);
    });
    const std::string mount = kMountPath;
    server.Get(mount + "/health", [](const httplib::Request&, httplib::Response& response) {
        answer(response, 200, {{"status", "ok"}});
    });
    const std::string classes = mount + "/classes/([^/]+)";
    server.Post(classes, [store](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& read) {
        if (auto body = readBody(read, response)) create(*store, request.matches[1], *body, response);
    });
    server.Get(classes, [store](const httplib::Request& request, httplib::Response& response) {
        find(*store, request.matches[1], request, response);
    });
    server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (response.status == 404) answerNotFound(request, response);
    });
}

HostedObjects EmbeddedServer::hostedObjects() const {
    std::shared_ptr<ObjectStore> store;
    {
        std::lock_guard lock(mutex_);
        store = store_ ? store_ : std::shared_ptr<ObjectStore>(ObjectStore::open(storeFile_));
    }
    if (!store) return {};
    return {{store->applicationId(), store->everything()}};
}

}  // namespace world
