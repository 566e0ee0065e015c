// Frames in a theme configuration: dictionaries of "x", "y", "width", "height".
#pragma once

#include "core/Geometry.h"
#include "core/PropertyList.h"

#include <optional>

namespace tarnwick {

// Each value read as a 32-bit float; 0 when the dictionary or the key is absent.
CGRect themeRect(const std::optional<platform::PlistDictionaryView>& dictionary);

}  // namespace tarnwick
