/*
 * Builds a frame from a theme dictionary's four float keys, or an all-zero frame when the
 * dictionary is absent.
 */
#include "ThemeRect.h"

namespace tarnwick {

CGRect themeRect(const std::optional<platform::PlistDictionaryView>& dictionary) {
    if (!dictionary) return {};
    return CGRectMake(dictionary->floatValue("x"), dictionary->floatValue("y"),
                      dictionary->floatValue("width"), dictionary->floatValue("height"));
}

}  // namespace tarnwick
