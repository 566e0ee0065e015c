#include "backend/BoundedJson.h"

namespace platform {

namespace {

using json = nlohmann::json;

// Thrown out of the parser to stop it at once, before it reads on through a deep text.
struct TooDeep {};

}  // namespace

json parseBoundedJson(std::string_view text) {
    // The parser gives each array and object the number of levels around it.
    auto bound = [](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= kDeepestJsonNesting) throw TooDeep{};
        return true;
    };
    try {
        return json::parse(text, bound, false);
    } catch (const TooDeep&) {
        return json(json::value_t::discarded);
    }
}

}  // namespace platform
