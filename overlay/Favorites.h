// The user's favourite applications, as the preference file marks them: a true value under
// "TWFavorite-" followed by a bundle identifier.
#pragma once

#include "core/PropertyList.h"

#include <string>
#include <vector>

namespace tarnwick {

// For every key that holds the marker anywhere and whose value is true, in the dictionary's
// own key order: the key with every marker removed.
std::vector<std::string> favoriteApplications(const platform::PlistDictionaryView& preferences);

}  // namespace tarnwick
