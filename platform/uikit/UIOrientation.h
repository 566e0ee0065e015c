// The platform's names for its orientation numbers. An orientation travels as a plain
// int64_t code, the same number for the device's position and the interface's. The
// interface's names call 3 landscape right and 4 landscape left, where the device's name the
// same two numbers the other way round; only the device lies face up or face down.
#pragma once

#include <cstdint>

inline constexpr std::int64_t UIInterfaceOrientationUnknown = 0;
inline constexpr std::int64_t UIInterfaceOrientationPortrait = 1;
inline constexpr std::int64_t UIInterfaceOrientationPortraitUpsideDown = 2;
inline constexpr std::int64_t UIInterfaceOrientationLandscapeRight = 3;
inline constexpr std::int64_t UIInterfaceOrientationLandscapeLeft = 4;

inline constexpr std::int64_t UIDeviceOrientationUnknown = 0;
inline constexpr std::int64_t UIDeviceOrientationFaceUp = 5;
inline constexpr std::int64_t UIDeviceOrientationFaceDown = 6;

constexpr bool UIInterfaceOrientationIsPortrait(std::int64_t orientation) {
    return orientation == UIInterfaceOrientationPortrait || orientation == UIInterfaceOrientationPortraitUpsideDown;
}

constexpr bool UIInterfaceOrientationIsLandscape(std::int64_t orientation) {
    return orientation == UIInterfaceOrientationLandscapeRight || orientation == UIInterfaceOrientationLandscapeLeft;
}

// A device position the interface can stand in: portrait or landscape, not unknown, face up
// or face down.
constexpr bool UIDeviceOrientationIsValidInterfaceOrientation(std::int64_t orientation) {
    return UIInterfaceOrientationIsPortrait(orientation) || UIInterfaceOrientationIsLandscape(orientation);
}
