// The platform's two orientations, with its names and numbers. The device's orientation is how
// the phone stands in space: upright, upside down, turned onto either side, or lying face up
// or face down. The interface's is which way up the screen's content stands. The device holds
// its own, which is why this lies under the user-interface layer. Both count 1 portrait, 2
// upside down and 3 and 4 for the two landscape positions, and 0 when unknown, but the
// landscape names swap: the device turned to its left (3) stands the interface landscape
// right (3). Face up and face down (5 and 6) are the device's alone. The two are distinct
// types: one becomes the other only through the conversions below.
#pragma once

#include <cstdint>

enum UIDeviceOrientation : std::int64_t {
    UIDeviceOrientationUnknown = 0,
    UIDeviceOrientationPortrait = 1,
    UIDeviceOrientationPortraitUpsideDown = 2,
    UIDeviceOrientationLandscapeLeft = 3,
    UIDeviceOrientationLandscapeRight = 4,
    UIDeviceOrientationFaceUp = 5,
    UIDeviceOrientationFaceDown = 6,
};

enum UIInterfaceOrientation : std::int64_t {
    UIInterfaceOrientationUnknown = 0,
    UIInterfaceOrientationPortrait = 1,
    UIInterfaceOrientationPortraitUpsideDown = 2,
    UIInterfaceOrientationLandscapeRight = 3,
    UIInterfaceOrientationLandscapeLeft = 4,
};

// Comparing a device value with an interface value does not compile: convert one first.
bool operator==(UIDeviceOrientation, UIInterfaceOrientation) = delete;

// The interface orientation that stands upright with the device in `orientation`; unknown
// for a device lying flat or that cannot tell.
constexpr UIInterfaceOrientation UIInterfaceOrientationForDeviceOrientation(UIDeviceOrientation orientation) {
    switch (orientation) {
        case UIDeviceOrientationPortrait:
            return UIInterfaceOrientationPortrait;
        case UIDeviceOrientationPortraitUpsideDown:
            return UIInterfaceOrientationPortraitUpsideDown;
        case UIDeviceOrientationLandscapeLeft:
            return UIInterfaceOrientationLandscapeRight;
        case UIDeviceOrientationLandscapeRight:
            return UIInterfaceOrientationLandscapeLeft;
        default:
            return UIInterfaceOrientationUnknown;
    }
}

// The way back: the device orientation in which `orientation` stands upright.
constexpr UIDeviceOrientation UIDeviceOrientationForInterfaceOrientation(UIInterfaceOrientation orientation) {
    switch (orientation) {
        case UIInterfaceOrientationPortrait:
            return UIDeviceOrientationPortrait;
        case UIInterfaceOrientationPortraitUpsideDown:
            return UIDeviceOrientationPortraitUpsideDown;
        case UIInterfaceOrientationLandscapeRight:
            return UIDeviceOrientationLandscapeLeft;
        case UIInterfaceOrientationLandscapeLeft:
            return UIDeviceOrientationLandscapeRight;
        default:
            return UIDeviceOrientationUnknown;
    }
}

constexpr bool UIInterfaceOrientationIsPortrait(UIInterfaceOrientation orientation) {
    return orientation == UIInterfaceOrientationPortrait ||
           orientation == UIInterfaceOrientationPortraitUpsideDown;
}

constexpr bool UIInterfaceOrientationIsLandscape(UIInterfaceOrientation orientation) {
    return orientation == UIInterfaceOrientationLandscapeRight ||
           orientation == UIInterfaceOrientationLandscapeLeft;
}

constexpr bool UIDeviceOrientationIsLandscape(UIDeviceOrientation orientation) {
    return orientation == UIDeviceOrientationLandscapeLeft ||
           orientation == UIDeviceOrientationLandscapeRight;
}

// A device position the interface can stand in: portrait or landscape, not unknown, face up
// or face down.
constexpr bool UIDeviceOrientationIsValidInterfaceOrientation(UIDeviceOrientation orientation) {
    return UIInterfaceOrientationForDeviceOrientation(orientation) != UIInterfaceOrientationUnknown;
}
