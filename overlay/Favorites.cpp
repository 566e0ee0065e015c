/*
 * Collects the bundle identifiers that the preferences mark as favourites by scanning every key
 * for the marker.
 */
#include "Favorites.h"

#include <string_view>

namespace tarnwick {

namespace {

constexpr std::string_view kFavoriteMarker = "TWFavorite-";

std::string withoutMarker(std::string key) {
    // Each search starts again from the front after an erase, so every occurrence goes:
    // "TWFavorite-TWFavorite-com.a" gives "com.a".
    for (auto at = key.find(kFavoriteMarker); at != std::string::npos; at = key.find(kFavoriteMarker))
        key.erase(at, kFavoriteMarker.size());
    return key;
}

}  // namespace

std::vector<std::string> favoriteApplications(const platform::PlistDictionaryView& preferences) {
    std::vector<std::string> identifiers;
    for (const std::string& key : preferences.keys())
        if (key.find(kFavoriteMarker) != std::string::npos && preferences.boolValue(key))
            identifiers.push_back(withoutMarker(key));
    return identifiers;
}

}  // namespace tarnwick
