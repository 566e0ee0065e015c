// JSON read from elsewhere (a request's body, a server's answer, a stored value) with a bound
// on how deeply its arrays and objects nest. Everything the libraries send nests a few levels;
// the bound stops text from another party from making any later step (copying, comparing,
// writing it back as text) recurse as deep as that party likes.
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace platform {

// Arrays and objects inside one another, the outermost counting as the first level.
inline constexpr int kDeepestJsonNesting = 64;

// The value the text holds; a discarded value (is_discarded()) when the text is not JSON or
// nests deeper than kDeepestJsonNesting. Reading stops at the first level too deep.
nlohmann::json parseBoundedJson(std::string_view text);

}  // namespace platform
