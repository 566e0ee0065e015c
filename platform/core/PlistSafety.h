// What the property-list library must not be handed, told from a list's bytes before it parses
// them. Its parser, copier, writers and destructor recurse once per level, so a list nested far
// deeper than any real one would overflow the stack (and a deep binary list also takes the
// library minutes to check for cycles). And it stops the process when it hands out a dictionary
// key that holds a NUL, which only a binary list can give it.
#pragma once

#include <string_view>

namespace platform {

// Deeper than any list the libraries, the preference framework or a theme's author writes.
inline constexpr int kPlistNestingLimit = 64;

// Whether the library can be handed the list: no dictionary or array of it, XML or binary,
// lies more than kPlistNestingLimit levels deep (the outermost is level 1), and no dictionary
// key holds U+0000. A binary list whose objects cannot be followed, or that refers back to
// itself, is refused too: the library would refuse it as well.
bool isSafeToParse(std::string_view data);

}  // namespace platform
