// Colours and fonts: plain values behind objects, as the platform hands them out.
#pragma once

#include "runtime/Object.h"

#include <string>

// A colour as four components fixed at construction. The named factories use components from 0 to
// 1, with alpha 1 for opaque.
class UIColor : public NSObject {
public:
    static constexpr const char* className = "UIColor";
    using Super = NSObject;

    UIColor(double red, double green, double blue, double alpha)
        : red(red), green(green), blue(blue), alpha(alpha) {}

    static Ref<UIColor> colorWithRedGreenBlueAlpha(platform::Process& process, double red,
                                                   double green, double blue, double alpha);
    static Ref<UIColor> clearColor(platform::Process& process);
    static Ref<UIColor> blackColor(platform::Process& process);
    static Ref<UIColor> whiteColor(platform::Process& process);
    static Ref<UIColor> redColor(platform::Process& process);
    static Ref<UIColor> grayColor(platform::Process& process);
    static Ref<UIColor> lightGrayColor(platform::Process& process);

    // Const, set once by the constructor: a colour has no setters and never changes after it is
    // made.
    const double red, green, blue, alpha;
};

// A font carries only a point size. UILabel reads it when drawing and falls back to its own
// default size when no font is set.
class UIFont : public NSObject {
public:
    static constexpr const char* className = "UIFont";
    using Super = NSObject;

    explicit UIFont(double pointSize) : pointSize(pointSize) {}
    static Ref<UIFont> systemFontOfSize(platform::Process& process, double size);

    const double pointSize;
};
