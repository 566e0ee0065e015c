// The object store's REST protocol, as the client speaks it: a new object is a POST of its
// fields as JSON to "{server}/classes/{Class}", answered 201 with its "objectId" and
// "createdAt"; a query is a GET of the same address with "where" holding the equality
// conditions as JSON, answered 200 with {"results": [...]}. Every request carries the
// application identifier and the client key in the "X-Parse-Application-Id" and
// "X-Parse-Client-Key" headers. An error is any failure to get an answer, or an answer outside
// 2xx, whose body is {"code": N, "error": "..."} or at least {"error": "..."}.
#pragma once

#include "network/HttpTransport.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the client is initialised with: the application identifier, the client key, the
// server's address with its mount path ("https://example.org/parse"), and the bounds of each
// request's time.
struct ParseClientConfiguration {
    std::string applicationId;
    std::string clientKey;
    std::string server;
    double connectTimeoutSeconds = 10;
    double timeoutSeconds = 30;
};

namespace platform {

// Field values as the client sets them: strings only.
using BackendFields = std::map<std::string, std::string>;

struct BackendObject {
    std::string objectId;
    BackendFields fields;
};

enum BackendErrorCode : std::int64_t {
    // No answer came: no network, no server, a timeout, a certificate that does not verify.
    kBackendConnectionFailed = 100,
    // An answer came that is not what the protocol promises: not JSON, JSON nested deeper than
    // any answer of the protocol (BoundedJson.h), or without what the answer must hold.
    kBackendInvalidAnswer = 107,
};

struct BackendError {
    std::int64_t code;
    std::string message;
};

struct BackendFindResult {
    std::vector<BackendObject> objects;
    std::optional<BackendError> error;
};

struct BackendSaveResult {
    std::optional<std::string> objectId;  // the server's identifier for the new object
    std::optional<BackendError> error;
};

HttpRequest createObjectRequest(const ParseClientConfiguration& configuration, const std::string& className,
                                const BackendFields& fields);
HttpRequest findObjectsRequest(const ParseClientConfiguration& configuration, const std::string& className,
                               const BackendFields& conditions);

// A GET of the server's health address, "{server}/health", answered 200 while it serves.
HttpRequest healthRequest(const ParseClientConfiguration& configuration);

BackendSaveResult decodeCreateAnswer(const HttpOutcome& outcome);
BackendFindResult decodeFindAnswer(const HttpOutcome& outcome);

}  // namespace platform
