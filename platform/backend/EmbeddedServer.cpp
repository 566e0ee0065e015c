/*
 * Serves a small Parse-style REST interface over HTTP from one ObjectStore file: a health check,
 * plus POST and GET on classes/<name> under kMountPath to create objects and find them by field
 * equality. start opens the store into store_ before it starts the listener, and route copies that
 * pointer once, so every handler shares the store that was open when listening began. A class
 * request is checked in a fixed order: the application and client key headers, then whether the
 * class exists, then create or find. Every answer is JSON, and errors carry a numeric code and a
 * message.
 */
#include "backend/EmbeddedServer.h"

#include <httplib.h>

#include <algorithm>

namespace platform {

namespace {

using json = nlohmann::json;

// Parse's error codes, as the real server answers them.
constexpr int kInvalidQuery = 102;
constexpr int kInvalidKeyName = 105;
constexpr int kInvalidJson = 107;
// Sent with status 500 when the store refuses an insert.
constexpr int kInternalServerError = 1;
constexpr int kOperationForbidden = 119;

// One mebibyte; route passes it to set_payload_max_length, so larger bodies are refused before any
// handler runs.
constexpr std::size_t kLargestBody = 1024 * 1024;

void answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    // The replace handler turns invalid UTF-8 inside strings into U+FFFD rather than letting dump
    // throw.
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json; charset=utf-8");
}

void refuse(httplib::Response& response, int status, int code, const std::string& message) {
    answer(response, status, {{"code", code}, {"error", message}});
}

// A null store (the file could not be opened) fails every request here, so the handlers never
// dereference it after this check.
bool authorised(const httplib::Request& request, const ObjectStore* store) {
    return store && request.get_header_value("X-Parse-Application-Id") == store->applicationId() &&
           request.get_header_value("X-Parse-Client-Key") == store->clientKey();
}

// Field names as the real server takes them: a letter, then letters, digits and underscores;
// the object's own properties are not fields.
bool isFieldName(const std::string& key) {
    // Only ASCII letters and digits count, whatever the locale: "score_2" is accepted, while
    // "2score" and "my-field" are not.
    auto isAsciiLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (key.empty() || !isAsciiLetter(key[0])) return false;
    return std::all_of(key.begin(), key.end(), [&](char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

// Reports only the first offending key. The three object properties need their own test because
// they would pass isFieldName.
std::optional<std::string> invalidFieldName(const json& fields) {
    for (const auto& [key, value] : fields.items()) {
        if (key == "objectId" || key == "createdAt" || key == "updatedAt") return key + " is an invalid field name.";
        if (!isFieldName(key)) return "Invalid field name: " + key + ".";
    }
    return std::nullopt;
}

json objectAsJson(const StoredObject& object) {
    json result = {{"objectId", object.objectId}, {"createdAt", object.createdAt}, {"updatedAt", object.updatedAt}};
    // Fields are written after the three properties. Because create refuses those names, objects
    // stored through it keep their properties.
    for (const auto& [key, value] : object.fields.items()) result[key] = value;
    return result;
}

void create(ObjectStore& store, const std::string& className, const httplib::Request& request,
            httplib::Response& response) {
    // Parsing without exceptions yields a discarded value on bad JSON, and that value is not an
    // object. Bad text therefore takes the same 400 answer as an array or a number.
    const json fields = json::parse(request.body, nullptr, false);
    if (!fields.is_object()) return refuse(response, 400, kInvalidJson, "The body is not a JSON object.");
    if (auto invalid = invalidFieldName(fields)) return refuse(response, 400, kInvalidKeyName, *invalid);
    auto object = store.insert(className, fields);
    if (!object) return refuse(response, 500, kInternalServerError, "The object could not be stored.");
    // Points at the new object's own path, for example <mount>/classes/GameScore/<objectId>,
    // alongside status 201.
    response.set_header("Location", std::string(EmbeddedServer::kMountPath) + "/classes/" + className + "/" + object->objectId);
    answer(response, 201, {{"objectId", object->objectId}, {"createdAt", object->createdAt}});
}

void find(const ObjectStore& store, const std::string& className, const httplib::Request& request,
          httplib::Response& response) {
    // With no where parameter the conditions stay empty, and an empty set matches every object of
    // the class.
    json conditions = json::object();
    if (request.has_param("where")) {
        conditions = json::parse(request.get_param_value("where"), nullptr, false);
        if (conditions.is_discarded()) return refuse(response, 400, kInvalidJson, "The query is not JSON.");
        if (!conditions.is_object()) return refuse(response, 400, kInvalidQuery, "The query is not a JSON object.");
        // The store compares whole values only, so an operator query such as {"score":{"$gt":1}}
        // is refused with 102 rather than silently matching nothing.
        for (const auto& [key, value] : conditions.items())
            if (value.is_object() || value.is_array())
                return refuse(response, 400, kInvalidQuery, "Only equality is supported here: " + key + ".");
    }
    json results = json::array();
    for (const StoredObject& object : store.find(className, conditions)) results.push_back(objectAsJson(object));
    answer(response, 200, {{"results", results}});
}

}  // namespace

// The listener calls route with its httplib server, and the lambda captures this. The destructor
// therefore calls stop before any member goes away.
EmbeddedServer::EmbeddedServer(std::filesystem::path storeFile)
    : storeFile_(std::move(storeFile)), listener_([this](httplib::Server& server) { route(server); }) {}

EmbeddedServer::~EmbeddedServer() { stop(); }

bool EmbeddedServer::start(std::string* failure) {
    // A second start while running keeps the current store and listener.
    if (isRunning()) return true;
    {
        std::lock_guard lock(mutex_);
        // Each start reopens the file, under the lock because hostedObjects reads store_ from
        // other threads. If opening fails, store_ is null and the listener still starts; every
        // class request then gets 403.
        store_ = ObjectStore::open(storeFile_);
    }
    return listener_.start(failure);
}

void EmbeddedServer::route(httplib::Server& server) {
    server.set_payload_max_length(kLargestBody);
    const std::string mount = kMountPath;
    server.Get(mount + "/health", [](const httplib::Request&, httplib::Response& response) {
        answer(response, 200, {{"status", "ok"}});
    });
    // The shared_ptr copy keeps this store alive inside the handlers even if a later start
    // replaces store_.
    std::shared_ptr<ObjectStore> store;
    {
        std::lock_guard lock(mutex_);
        store = store_;
    }
    auto serveClass = [store](const httplib::Request& request, httplib::Response& response, bool creating) {
        if (!authorised(request, store.get())) return answer(response, 403, {{"error", "unauthorized"}});
        // The class name is the ([^/]+) capture, so it never contains a slash.
        const std::string className = request.matches[1];
        // Classes exist only once the store was set up with them, so an unknown class gets Parse's
        // 119 rather than being created on demand.
        if (!store->hasClass(className)) return refuse(response, 400, kOperationForbidden, "Permission denied");
        if (creating) create(*store, className, request, response);
        else find(*store, className, request, response);
    };
    const std::string classes = mount + "/classes/([^/]+)";
    server.Post(classes, [serveClass](const httplib::Request& request, httplib::Response& response) {
        serveClass(request, response, true);
    });
    server.Get(classes, [serveClass](const httplib::Request& request, httplib::Response& response) {
        serveClass(request, response, false);
    });
    server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        // Only 404s are rewritten, into a JSON message such as "Cannot DELETE <path>"; other
        // statuses keep what their handler set.
        if (response.status == 404) answer(response, 404, {{"error", "Cannot " + request.method + " " + request.path}});
    });
}

HostedObjects EmbeddedServer::hostedObjects() const {
    std::shared_ptr<ObjectStore> store;
    {
        std::lock_guard lock(mutex_);
        // When the server is not running, the file is opened just for this read, and that
        // connection closes when the local pointer goes at return.
        store = store_ ? store_ : std::shared_ptr<ObjectStore>(ObjectStore::open(storeFile_));
    }
    // A missing file, or one that is not a store, gives an empty map.
    if (!store) return {};
    return {{store->applicationId(), store->everything()}};
}

}  // namespace platform
