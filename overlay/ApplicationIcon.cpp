/*
 * Looks an application up through SpringBoard's application controller, asks SpringBoard's icon
 * class for its picture, and turns its badge into text for a red round label that hides itself for
 * an empty or zero badge. Each lookup gives none instead of failing when SpringBoard lacks the
 * class it needs.
 */
#include "ApplicationIcon.h"

#include "runtime/Process.h"
#include "springboard/SBApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"

namespace tarnwick {

Ref<SBApplication> installedApplication(platform::Process& process,
                                        const std::optional<std::string>& bundleIdentifier) {
    auto controller = process.sharedInstance<SBApplicationController>();
    return controller ? controller->applicationWithBundleIdentifier(bundleIdentifier) : nullptr;
}

Ref<UIImage> applicationIconImage(platform::Process& process, const Ref<SBApplication>& application) {
    // The icon class is looked up by name before anything is made, so a process without it gets
    // none and no instance is created.
    if (!process.runtime().lookUpClass(SBApplicationIcon::className)) return nullptr;
    return process.make<SBApplicationIcon>()->initWithApplication(application)->generateIconImage(1);
}

std::string applicationBadgeText(const Ref<SBApplication>& application) {
    if (!application || !application->badgeNumberOrString()) return "";
    return platform::describeBadge(*application->badgeNumberOrString());
}

Ref<UILabel> makeBadgeLabel(platform::Process& process, CGRect frame, float fontSize) {
    auto badge = process.make<UILabel>(frame);
    badge->setBackgroundColor(UIColor::redColor(process));
    badge->setTextColor(UIColor::whiteColor(process));
    // The radius comes from the frame the label was made with, so a square frame gives a circle
    // and a wider one a pill; a 20-wide frame gives radius 10.
    badge->layer().cornerRadius = badge->frame().size.width / 2;
    badge->setClipsToBounds(true);
    badge->setTextAlignment(NSTextAlignmentCenter);
    badge->setFont(UIFont::systemFontOfSize(process, fontSize));
    return badge;
}

void showBadgeText(UILabel& badge, const std::optional<std::string>& text) {
    if (!text || text->empty() || *text == "0") {
        badge.setText("");
        badge.setHidden(true);
        return;
    }
    badge.setText(*text);
    badge.setHidden(false);
}

}  // namespace tarnwick
