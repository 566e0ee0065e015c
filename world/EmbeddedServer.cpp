/*
 * Serves the embedded backend over a BoundedHttpServer, acting itself as that server's
 * HttpService. The screen runs on each request's header section and refuses before any body is
 * read: no store gives 500 with code 1, wrong keys give 403, an unknown address or method gives
 * 404, and an operation the class withholds gives 400 with code 119. Only what passes reaches the
 * answer, which serves the health check, a new object or a find. The store is opened at start and
 * kept in a shared pointer under the mutex, so each request holds its own copy while it works.
 */
#include "world/EmbeddedServer.h"

#include "world/ClassRequests.h"

namespace world {

namespace {

using json = nlohmann::json;

// parse-server's default cap on a request's body ("20mb").
constexpr std::size_t kLargestBody = 20 * 1024 * 1024;

HttpAnswer answerWith(int status, const json& body) {
    // With no indent the JSON is written on one line, and the replace handler writes bytes that
    // are not valid UTF-8 as replacement characters instead of throwing.
    return {status,
            body.dump(-1, ' ', false, json::error_handler_t::replace),
            "application/json; charset=utf-8",
            {}};
}

HttpAnswer refuse(const Refusal& refusal) {
    return answerWith(refusal.status, {{"code", refusal.code}, {"error", refusal.message}});
}

HttpAnswer internalError() {
    return refuse({500, kParseInternalServerError, "An internal server error occurred"});
}

bool authorised(const HttpRequest& request, const ObjectStore& store) {
    return request.header("X-Parse-Application-Id") == store.applicationId() &&
           request.header("X-Parse-Client-Key") == store.clientKey();
}

bool isHealth(const HttpRequest& request) {
    return request.method() == "GET" && request.path() == std::string(EmbeddedServer::kMountPath) + "/health";
}

// A class's address, "{mount}/classes/{Class}", or an object's, ".../{Class}/{objectId}".
struct ClassAddress {
    std::string className;
    bool namesAnObject;
};

// With mount M: "M/classes/Installs" gives {Installs, false} and "M/classes/Installs/abc" gives
// {Installs, true}. "M/classes/", "M/classes//abc", "M/classes/Installs/" and "M/classes/a/b/c"
// give none.
std::optional<ClassAddress> classAddress(const std::string& path) {
    const std::string prefix = std::string(EmbeddedServer::kMountPath) + "/classes/";
    if (!path.starts_with(prefix)) return std::nullopt;
    const std::string rest = path.substr(prefix.size());
    const auto slash = rest.find('/');
    if (slash == std::string::npos) return rest.empty() ? std::nullopt : std::optional(ClassAddress{rest, false});
    const bool oneObject = slash > 0 && slash + 1 < rest.size() && rest.find('/', slash + 1) == std::string::npos;
    return oneObject ? std::optional(ClassAddress{rest.substr(0, slash), true}) : std::nullopt;
}

json objectAsJson(const StoredObject& object) {
    // The server's three fields come first, then every stored field is added beside them.
    json result = {{"objectId", object.objectId}, {"createdAt", object.createdAt}, {"updatedAt", object.updatedAt}};
    for (const auto& [key, value] : object.fields.items()) result[key] = value;
    return result;
}

HttpAnswer create(ObjectStore& store, const std::string& className, const std::string& body) {
    // The schema is dereferenced unchecked because the screen has already found it and checked
    // that it permits the operation.
    auto fields = newObjectFields(className, *store.classSchema(className), body);
    if (auto* refusal = std::get_if<Refusal>(&fields)) return refuse(*refusal);
    auto object = store.insert(className, std::get<json>(fields));
    // A failed insert is answered 500 with code 1.
    if (!object) return internalError();
    HttpAnswer created = answerWith(201, {{"objectId", object->objectId}, {"createdAt", object->createdAt}});
    created.headers.emplace_back("Location", std::string(EmbeddedServer::kMountPath) + "/classes/" +
                                                 className + "/" + object->objectId);
    return created;
}

HttpAnswer find(const ObjectStore& store, const std::string& className, const HttpRequest& request) {
    auto query = findQuery(request.parameter("where"), request.parameter("limit"));
    if (auto* refusal = std::get_if<Refusal>(&query)) return refuse(*refusal);
    const auto& [conditions, limit] = std::get<FindQuery>(query);
    // The limit is 100 unless the request names one.
    const auto found = store.find(className, conditions, limit);
    if (!found) return internalError();
    json results = json::array();
    for (const StoredObject& object : *found) results.push_back(objectAsJson(object));
    return answerWith(200, {{"results", results}});
}

}  // namespace

EmbeddedServer::EmbeddedServer(std::filesystem::path storeFile)
        : storeFile_(std::move(storeFile)), server_(*this, kLargestBody) {}

EmbeddedServer::~EmbeddedServer() { stop(); }

bool EmbeddedServer::start(std::string* failure) {
    // A running server keeps the store it already holds and does not reopen it.
    if (isRunning()) return true;
    {
        std::lock_guard lock(mutex_);
        // Open may give none, but the server starts anyway, so every request except the health
        // check is answered 500 instead of the boot failing.
        store_ = ObjectStore::open(storeFile_);
    }
    return server_.start(failure);
}

std::shared_ptr<ObjectStore> EmbeddedServer::store() const {
    std::lock_guard lock(mutex_);
    return store_;
}

// Answers, before any body is read, every request the server does not serve: without the
// application's keys, at an address it does not know, or for an operation the class does not
// give the public. What passes is the health check, or a find or a new object of a class that
// permits it.
std::optional<HttpAnswer> EmbeddedServer::screen(const HttpRequest& request) {
    // The health check needs neither keys nor a store.
    if (isHealth(request)) return std::nullopt;
    const auto store = this->store();
    const auto address = classAddress(request.path());
    const auto operation =
        address ? classOperation(request.method(), address->namesAnObject, request.parameter("count"))
                : std::nullopt;
    // The checks run in a fixed order. For example, a GET of "M/classes/Installs/abc" with the
    // right keys is the operation "get", and it gets 400 with code 119 when Installs permits only
    // find and create.
    const ClassSchema* schema = store && address ? store->classSchema(address->className) : nullptr;
    if (!store) return internalError();
    if (!authorised(request, *store)) return answerWith(403, {{"error", "unauthorized"}});
    if (!operation) return answerWith(404, {{"error", "Cannot " + request.method() + " " + request.path()}});
    if (!schema || !schema->permits(*operation)) return refuse(permissionDenied());
    return std::nullopt;
}

HttpAnswer EmbeddedServer::answer(const HttpRequest& request, const std::string& body) {
    if (isHealth(request)) return answerWith(200, {{"status", "ok"}});
    // The screen let only a find or a new object of a class that permits it through.
    const auto store = this->store();
    // The screen passed this request, so its address parses and names a class.
    const std::string className = classAddress(request.path())->className;
    // Any other method that passed the screen is answered as a find.
    if (request.method() == "POST") return create(*store, className, body);
    return find(*store, className, request);
}

HttpAnswer EmbeddedServer::answerTooLarge() {
    return answerWith(413, {{"error", "request entity too large"}});
}

HostedObjects EmbeddedServer::hostedObjects() const {
    std::shared_ptr<ObjectStore> store;
    {
        std::lock_guard lock(mutex_);
        // When no store is held, the file is opened just for this call and the store is dropped
        // when the call returns.
        store = store_ ? store_ : std::shared_ptr<ObjectStore>(ObjectStore::open(storeFile_));
    }
    // A file that cannot be opened hosts nothing.
    if (!store) return {};
    return {{store->applicationId(), store->everything()}};
}

}  // namespace world
