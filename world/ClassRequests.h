// What the embedded server makes of a request to one of its classes, answered as parse-server
// answers it when the class's permissions give the public only some operations: the operation
// a request asks for, the fields of a new object checked against the class's fields and their
// types, and the conditions and limit of a find.
#pragma once

#include "world/ObjectStore.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace world {

// Parse's error codes, as the real server answers them.
enum ParseErrorCode : int {
    kParseInternalServerError = 1,
    kParseInvalidQuery = 102,
    kParseInvalidKeyName = 105,
    kParseInvalidJson = 107,
    kParseIncorrectType = 111,
    kParseOperationForbidden = 119,
};

// An answer that refuses a request: its HTTP status and body {"code": code, "error": message}.
struct Refusal {
    int status;
    int code;
    std::string message;
};

// The refusal of an operation the class does not permit, and of a class that does not exist.
Refusal permissionDenied();

// The operation a request asks of a class ("find", "count", "create", "get", "update",
// "delete"), from its method, whether its address names an object, and its "count"
// parameter; none for a method that address does not take.
std::optional<std::string> classOperation(const std::string& method, bool namesAnObject,
                                          const std::optional<std::string>& count);

// The fields a new object of the class is stored with, from the request's body: a field set
// to null is left out. The body must be a JSON object whose keys are all fields of the class,
// each value of its field's type.
std::variant<nlohmann::json, Refusal> newObjectFields(const std::string& className, const ClassSchema& schema,
                                                      const std::string& body);

struct FindQuery {
    nlohmann::json conditions;  // field -> the value it equals
    std::size_t limit;
};

// A find's query from its "where" and "limit" parameters: equality conditions only, and at
// most 100 objects unless the limit says otherwise.
std::variant<FindQuery, Refusal> findQuery(const std::optional<std::string>& where,
                                           const std::optional<std::string>& limit);

}  // namespace world
