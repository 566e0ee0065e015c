// JSON text nested as deep as a test needs, to reach the bound that readers of JSON from
// another party hold to (backend/BoundedJson.h) and to go far past it.
#pragma once

#include <cstddef>
#include <string>

namespace testing_support {

// "[[...]]": arrays inside one another `levels` deep.
inline std::string nestedArrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

}  // namespace testing_support
