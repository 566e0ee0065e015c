// How deep a property list nests, told from its bytes before the property-list library parses
// it: the library's parser, copier, writers and destructor recurse once per level, so a list
// nested far deeper than any real one would overflow the stack (and a deep binary list also
// takes the library minutes to check for cycles).
#pragma once

#include <string_view>

namespace platform {

// Deeper than any list the system, the preference framework or a theme's author writes.
inline constexpr int kPlistNestingLimit = 64;

// Whether no dictionary or array of the list, XML or binary, lies more than
// kPlistNestingLimit levels deep (the outermost is level 1). A binary list whose objects
// cannot be followed, or that refers back to itself, does not fit either: the library would
// refuse it as well.
bool fitsNestingLimit(std::string_view data);

}  // namespace platform
