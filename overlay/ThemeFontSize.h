// The badge's font size in a theme configuration.
#pragma once

#include "core/PropertyList.h"

#include <optional>

namespace tarnwick {

// Larger than any font a badge is drawn with: a size beyond it, either way, is no font size at
// all (and text drawn that large makes the drawing library leak).
inline constexpr float kLargestThemeFontSize = 1000;

// The badge dictionary's "fontSize", read as a 32-bit float in points; 0 when the dictionary
// or the key is absent, and for a size beyond kLargestThemeFontSize, which reads as a value of
// the wrong kind.
float themeFontSize(const std::optional<platform::PlistDictionaryView>& badgeFrame);

}  // namespace tarnwick
