/*
 * Reads a theme badge's font size; a size beyond kLargestThemeFontSize either way, or NaN, fails
 * the test and gives 0.
 */
#include "ThemeFontSize.h"

#include <cmath>

namespace tarnwick {

float themeFontSize(const std::optional<platform::PlistDictionaryView>& badgeFrame) {
    const float size = badgeFrame ? badgeFrame->floatValue("fontSize") : 0;
    return std::fabs(size) <= kLargestThemeFontSize ? size : 0;
}

}  // namespace tarnwick
