#include "world/ClassRequests.h"

#include "backend/BoundedJson.h"

#include <charconv>
#include <map>

namespace world {

namespace {

using json = nlohmann::json;

// What a find answers at most when it names no limit.
constexpr std::size_t kDefaultLimit = 100;

// The dates every class has beside its own fields; the server sets them, so no value a
// request can give them has their type.
const std::map<std::string, std::string> kDateFields{{"createdAt", "Date"}, {"updatedAt", "Date"}};

// The type parse-server names for a JSON value.
std::string typeOf(const json& value) {
    switch (value.type()) {
    case json::value_t::string: return "String";
    case json::value_t::boolean: return "Boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "Number";
    case json::value_t::array: return "Array";
    case json::value_t::object: return "Object";
    default: return "Null";
    }
}

// Whether a parameter holds a true value, as parse-server sees it: read as JSON where it is
// JSON, and true unless false, zero, empty or null.
bool isTrue(const std::string& parameter) {
    const json value = platform::parseBoundedJson(parameter);
    if (value.is_discarded()) return !parameter.empty();
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    return !value.is_null();
}

}  // namespace

Refusal permissionDenied() { return {400, kParseOperationForbidden, "Permission denied"}; }

std::optional<std::string> classOperation(const std::string& method, bool namesAnObject,
                                          const std::optional<std::string>& count) {
    if (namesAnObject) {
        if (method == "GET") return "get";
        if (method == "PUT") return "update";
        if (method == "DELETE") return "delete";
        return std::nullopt;
    }
    if (method == "GET") return count && isTrue(*count) ? "count" : ObjectStore::kFind;
    if (method == "POST") return ObjectStore::kCreate;
    return std::nullopt;
}

std::variant<json, Refusal> newObjectFields(const std::string& className, const ClassSchema& schema,
                                            const std::string& body) {
    // An empty body is an object without fields.
    json fields = body.empty() ? json::object() : platform::parseBoundedJson(body);
    if (!fields.is_object()) return Refusal{400, kParseInvalidJson, "The body is not a JSON object."};
    if (fields.contains("objectId")) return Refusal{400, kParseInvalidKeyName, "objectId is an invalid field name."};
    // A key the class does not have would add a field to it, which is not the public's to do.
    for (const auto& [key, value] : fields.items())
        if (!schema.fields.contains(key) && !kDateFields.contains(key)) return permissionDenied();
    json stored = json::object();
    for (auto& [key, value] : fields.items()) {
        if (value.is_null()) continue;
        auto field = schema.fields.find(key);
        const std::string& type = field != schema.fields.end() ? field->second : kDateFields.at(key);
        if (typeOf(value) != type)
            return Refusal{400, kParseIncorrectType,
                           "schema mismatch for " + className + "." + key + "; expected " + type + " but got " + typeOf(value)};
        stored[key] = std::move(value);
    }
    return stored;
}

std::variant<FindQuery, Refusal> findQuery(const std::optional<std::string>& where,
                                           const std::optional<std::string>& limit) {
    FindQuery query{json::object(), kDefaultLimit};
    if (where) {
        query.conditions = platform::parseBoundedJson(*where);
        if (query.conditions.is_discarded()) return Refusal{400, kParseInvalidJson, "The query is not JSON."};
        if (!query.conditions.is_object()) return Refusal{400, kParseInvalidQuery, "The query is not a JSON object."};
        for (const auto& [key, value] : query.conditions.items())
            if (value.is_object() || value.is_array())
                return Refusal{400, kParseInvalidQuery, "Only equality is supported here: " + key + "."};
    }
    if (limit) {
        const char* end = limit->data() + limit->size();
        const auto [stop, failure] = std::from_chars(limit->data(), end, query.limit);
        if (limit->empty() || failure != std::errc() || stop != end)
            return Refusal{400, kParseInvalidQuery, "The limit is not a whole number: " + *limit + "."};
    }
    return query;
}

}  // namespace world
