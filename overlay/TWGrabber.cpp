/*
 * Builds the grabber from a theme folder and keeps its picture, icon and badge up to date.
 * initWithTheme reads three rectangles from config.plist, nested as frame, iconFrame and
 * iconFrame.badgeFrame. It stacks the badge inside the icon view and the icon view inside the
 * picture view, so each rectangle is in its parent's coordinates. After that, setIconForBundleID
 * and reloadGrabberImage change only what these views show, not their frames.
 */
#include "TWGrabber.h"

#include "ApplicationIcon.h"
#include "TWHelper.h"
#include "TWWindow.h"
#include "ThemeFontSize.h"
#include "ThemeRect.h"

#include "foundation/DeviceFiles.h"
#include "runtime/Process.h"
#include "springboard/SBApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"

namespace tarnwick {

namespace {

// Chooses one of two fixed asset names inside the theme folder.
Ref<UIImage> themePicture(platform::Process& process, const std::string& themePath, bool open) {
    return UIImage::imageWithContentsOfFile(
        process, themePath + (open ? "/assets/grabber_open.png" : "/assets/grabber_closed.png"));
}

}  // namespace

void TWGrabber::registerMethods(platform::ObjCClass& cls) {
    // A template lambda, so each getter's own view type is returned as UIView through its
    // selector.
    auto view = [&]<class V>(const char* selector, Ref<V> (TWGrabber::*getter)() const) {
        platform::Message<TWGrabber, Ref<UIView>()>{selector}.define(
            cls, [getter](TWGrabber& g) -> Ref<UIView> { return (g.*getter)(); });
    };
    view("imageView", &TWGrabber::imageView);
    view("iconImageView", &TWGrabber::iconImageView);
    view("badge", &TWGrabber::badge);
}

Ref<TWGrabber> TWGrabber::initWithTheme(const std::string& themePath) {
    platform::Process& process = this->process();
    themePath_ = themePath;

    // Without a readable config, the three rectangles and the font size come from themeRect and
    // themeFontSize given nullopt. badgeFrame is read only from inside iconFrame, so a theme
    // without iconFrame has no badge frame either.
    const auto config = platform::dictionaryWithContentsOfFile(process, themePath + "/config.plist");
    std::optional<platform::PlistDictionaryView> frameValues, iconValues, badgeValues;
    if (config) {
        frameValues = config->dictionaryValue("frame");
        iconValues = config->dictionaryValue("iconFrame");
        if (iconValues) badgeValues = iconValues->dictionaryValue("badgeFrame");
    }
    const CGRect grabberFrame = themeRect(frameValues);
    const CGRect iconFrame = themeRect(iconValues);
    const CGRect badgeFrame = themeRect(badgeValues);
    const float fontSize = themeFontSize(badgeValues);

    setFrame(grabberFrame);
    layer().shadowRadius = 5.0;
    layer().shadowOpacity = 0.5;
    layer().shadowOffset = {0, 2.0};
    // Clipping stays off so the layer shadow set above is not cut at the grabber's bounds.
    setClipsToBounds(false);
    setUserInteractionEnabled(true);
    setBackgroundColor(UIColor::clearColor(process));

    // The picture fills the grabber's own bounds at 0,0, whatever the origin of the theme frame.
    imageView_ = process.make<UIImageView>(
        CGRectMake(0, 0, grabberFrame.size.width, grabberFrame.size.height));
    imageView_->setContentMode(UIViewContentModeScaleAspectFit);
    imageView_->setImage(themePicture(process, themePath, false));
    addSubview(imageView_);

    iconImageView_ = process.make<UIImageView>(iconFrame);
    iconImageView_->setContentMode(UIViewContentModeScaleAspectFit);
    // The icon view is a subview of the picture view, not of the grabber, so iconFrame is measured
    // in the picture's coordinates.
    imageView_->addSubview(iconImageView_);

    badge_ = makeBadgeLabel(process, badgeFrame, fontSize);
    // The badge starts with the text "0" and stays hidden until updateBadgeText shows it.
    badge_->setText("0");
    badge_->setHidden(true);
    iconImageView_->addSubview(badge_);
    return ref<TWGrabber>();
}

void TWGrabber::updateBadgeText(const std::optional<std::string>& text) { showBadgeText(*badge_, text); }

void TWGrabber::setIconForBundleID(const std::optional<std::string>& bundleIdentifier) {
    // Both nullopt and an empty identifier clear the icon; passing "" to updateBadgeText hides the
    // badge.
    if (!bundleIdentifier || bundleIdentifier->empty()) {
        iconImageView_->setImage(nullptr);
        updateBadgeText("");
        return;
    }
    platform::Process& process = this->process();
    const Ref<SBApplication> application = installedApplication(process, bundleIdentifier);
    iconImageView_->setImage(applicationIconImage(process, application));
    updateBadgeText(applicationBadgeText(application));
    iconImageView_->setNeedsDisplay();
}

void TWGrabber::reloadGrabberImage() {
    Ref<UIView> ancestor = superview();
    // Climbs five superviews. In TWWindow's tree these are the vertical strip, the pull view, the
    // paging scroll view, the root view and then the window. Any other nesting leaves window null
    // and the closed picture is used.
    for (int level = 1; ancestor && level < 5; ++level) ancestor = ancestor->superview();
    const auto* window = dynamic_cast<const TWWindow*>(ancestor.get());
    const bool open = window && window->isOpen();
    // The theme path is read again from the settings, not taken from themePath_.
    imageView_->setImage(themePicture(process(), TWHelper::currentThemePath(process()), open));
    imageView_->setNeedsDisplay();
}

}  // namespace tarnwick
