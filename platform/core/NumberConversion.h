// Numbers read from files, which may hold anything, converted only into values the asked
// type can hold: no conversion of a huge or non-finite real ever reaches undefined behaviour.
#pragma once

#include <cmath>
#include <limits>
#include <optional>

namespace platform {

// As NSNumber's longLongValue gives it: truncated toward zero, saturated at the ends of the
// 64-bit range, 0 for NaN.
inline long long saturatedInteger(double value) {
    constexpr double kLimit = 0x1p63;  // 2^63, the first real past the largest long long
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<long long>::max();
    if (value < -kLimit) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

// The real as `Real`, or none when it is not finite or lies beyond the type's range.
template <class Real> std::optional<Real> representableReal(double value) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<Real>::max()) return std::nullopt;
    return static_cast<Real>(value);
}

}  // namespace platform
