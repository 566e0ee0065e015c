// An application as the grabber and the quick-switch rows show it: SpringBoard's icon picture
// and a red, round badge label with the application's badge.
#pragma once

#include "core/Geometry.h"
#include "runtime/Object.h"

#include <optional>
#include <string>

class SBApplication;
class UIImage;
class UILabel;

namespace platform {
class Process;
}

namespace tarnwick {

// SpringBoard's application for a bundle identifier; none when it is not installed or
// SpringBoard's application controller is missing.
Ref<SBApplication> installedApplication(platform::Process& process,
                                        const std::optional<std::string>& bundleIdentifier);
// The icon picture (variant 1) that SpringBoard's icon class draws for an application, or for
// none; none when the icon class is missing.
Ref<UIImage> applicationIconImage(platform::Process& process, const Ref<SBApplication>& application);
// "%@" of the application's badgeNumberOrString; "" without an application or a badge.
std::string applicationBadgeText(const Ref<SBApplication>& application);

// A badge label: red, white centred text in the system font of the size, round ends (corner
// radius half its width), clipping.
Ref<UILabel> makeBadgeLabel(platform::Process& process, CGRect frame, float fontSize);
// Shows the text, or hides the badge with an empty text for none, "" or "0".
void showBadgeText(UILabel& badge, const std::optional<std::string>& text);

}  // namespace tarnwick
