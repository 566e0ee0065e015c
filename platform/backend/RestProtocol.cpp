/*
 * Builds the store's HTTP requests from a configuration and decodes its answers into results.
 * Every request starts from one helper that sets the method, the address under the server's base,
 * both keys as headers and the configuration's timeouts. Create and find then add a JSON body or a
 * where parameter. Decoding first asks errorOf whether the outcome failed, and only a 2xx answer
 * is parsed further, through parseBoundedJson.
 */
#include "backend/RestProtocol.h"

#include "backend/BoundedJson.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using json = nlohmann::json;

// Text that is not valid UTF-8 goes out with U+FFFD in place of the broken bytes.
std::string serialize(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// The server's address with its mount path, to which paths are appended.
std::string serverBase(const ParseClientConfiguration& configuration) {
    std::string server = configuration.server;
    // Only one trailing slash is dropped, so ".../parse/" and ".../parse" give the same base.
    if (server.ends_with('/')) server.pop_back();
    return server;
}

std::string classAddress(const ParseClientConfiguration& configuration, const std::string& className) {
    return serverBase(configuration) + "/classes/" + urlEncode(className);
}

HttpRequest request(const ParseClientConfiguration& configuration, std::string method, std::string url) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    // Every request, the health check included, carries both keys and is labelled JSON even when
    // it has no body.
    request.headers = {{"X-Parse-Application-Id", configuration.applicationId},
                       {"X-Parse-Client-Key", configuration.clientKey},
                       {"Content-Type", "application/json"}};
    request.connectTimeoutSeconds = configuration.connectTimeoutSeconds;
    request.timeoutSeconds = configuration.timeoutSeconds;
    return request;
}

json fieldsAsJson(const BackendFields& fields) {
    json object = json::object();
    for (const auto& [key, value] : fields) object[key] = value;
    return object;
}

// The error an outcome carries, or none for a 2xx answer.
std::optional<BackendError> errorOf(const HttpOutcome& outcome) {
    // With no answer, the error takes code 100 and the network's own failure text.
    if (!outcome.answered()) return BackendError{kBackendConnectionFailed, outcome.failure};
    if (outcome.succeeded()) return std::nullopt;
    // The status and a generic message stand until the body says more: a 403 whose body is
    // {"code": 119, "error": "x"} gives code 119 and message "x". A body that is not an object, or
    // fields of another type, leave the defaults.
    BackendError error{outcome.status, "The server answered with HTTP status " + std::to_string(outcome.status) + "."};
    const json body = parseBoundedJson(outcome.body);
    if (body.is_object()) {
        if (auto code = body.find("code"); code != body.end() && code->is_number_integer()) error.code = code->get<std::int64_t>();
        if (auto text = body.find("error"); text != body.end() && text->is_string()) error.message = text->get<std::string>();
    }
    return error;
}

BackendError invalidAnswer() { return {kBackendInvalidAnswer, "The server's answer could not be read."}; }

// Dates, the identifier and access lists are the object's own properties, not its fields.
bool isOwnProperty(const std::string& key) {
    return key == "objectId" || key == "createdAt" || key == "updatedAt" || key == "ACL";
}

std::optional<BackendObject> objectFrom(const json& stored) {
    if (!stored.is_object()) return std::nullopt;
    auto objectId = stored.find("objectId");
    if (objectId == stored.end() || !objectId->is_string()) return std::nullopt;
    BackendObject object{objectId->get<std::string>(), {}};
    for (const auto& [key, value] : stored.items())
        if (!isOwnProperty(key)) object.fields[key] = value.is_string() ? value.get<std::string>() : serialize(value);
    return object;
}

}  // namespace

HttpRequest createObjectRequest(const ParseClientConfiguration& configuration, const std::string& className,
                                const BackendFields& fields) {
    HttpRequest post = request(configuration, "POST", classAddress(configuration, className));
    post.body = serialize(fieldsAsJson(fields));
    return post;
}

HttpRequest findObjectsRequest(const ParseClientConfiguration& configuration, const std::string& className,
                               const BackendFields& conditions) {
    std::string url = classAddress(configuration, className);
    // No where parameter is added without conditions; with {"status": "open"} the address gets
    // ?where= and the URL-encoded text {"status":"open"}.
    if (!conditions.empty()) url += "?where=" + urlEncode(serialize(fieldsAsJson(conditions)));
    return request(configuration, "GET", url);
}

HttpRequest healthRequest(const ParseClientConfiguration& configuration) {
    return request(configuration, "GET", serverBase(configuration) + "/health");
}

BackendSaveResult decodeCreateAnswer(const HttpOutcome& outcome) {
    if (auto error = errorOf(outcome)) return {std::nullopt, error};
    const json body = parseBoundedJson(outcome.body);
    auto objectId = body.is_object() ? body.find("objectId") : body.end();
    // A 2xx answer without a string objectId is treated as unreadable, code 107, not as a success.
    if (!body.is_object() || objectId == body.end() || !objectId->is_string()) return {std::nullopt, invalidAnswer()};
    return {objectId->get<std::string>(), std::nullopt};
}

BackendFindResult decodeFindAnswer(const HttpOutcome& outcome) {
    if (auto error = errorOf(outcome)) return {{}, error};
    const json body = parseBoundedJson(outcome.body);
    auto results = body.is_object() ? body.find("results") : body.end();
    if (!body.is_object() || results == body.end() || !results->is_array()) return {{}, invalidAnswer()};
    BackendFindResult found;
    for (const json& stored : *results) {
        auto object = objectFrom(stored);
        // One entry that is not an object with a string objectId discards the whole answer,
        // objects already read included.
        if (!object) return {{}, invalidAnswer()};
        found.objects.push_back(std::move(*object));
    }
    return found;
}

}  // namespace platform
