/*
 * Factories that make colours and fonts through the process, so each call returns a new object.
 * The named colours are fixed red, green, blue and alpha components between 0 and 1.
 */
#include "uikit/UIColor.h"

#include "runtime/Process.h"

Ref<UIColor> UIColor::colorWithRedGreenBlueAlpha(platform::Process& process, double red,
                                                 double green, double blue, double alpha) {
    return process.make<UIColor>(red, green, blue, alpha);
}

// Clear is black with alpha 0, so it is fully transparent.
Ref<UIColor> UIColor::clearColor(platform::Process& p) { return p.make<UIColor>(0, 0, 0, 0); }
Ref<UIColor> UIColor::blackColor(platform::Process& p) { return p.make<UIColor>(0, 0, 0, 1); }
Ref<UIColor> UIColor::whiteColor(platform::Process& p) { return p.make<UIColor>(1, 1, 1, 1); }
Ref<UIColor> UIColor::redColor(platform::Process& p) { return p.make<UIColor>(1, 0, 0, 1); }
Ref<UIColor> UIColor::grayColor(platform::Process& p) { return p.make<UIColor>(0.5, 0.5, 0.5, 1); }
Ref<UIColor> UIColor::lightGrayColor(platform::Process& p) {
    // Light gray is two thirds of full intensity on each channel, against gray's one half.
    return p.make<UIColor>(2.0 / 3, 2.0 / 3, 2.0 / 3, 1);
}

Ref<UIFont> UIFont::systemFontOfSize(platform::Process& process, double size) {
    return process.make<UIFont>(size);
}
