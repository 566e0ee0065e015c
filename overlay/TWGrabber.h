// The handle at the right screen edge. Its frame, picture and the place of the pinned
// application's icon and badge come from a theme folder.
#pragma once

#include "runtime/Message.h"
#include "uikit/UIImageView.h"

#include <optional>
#include <string>

namespace tarnwick {

class TWGrabber : public UIView {
public:
    static constexpr const char* className = "TWGrabber";
    using Super = UIView;

    static void registerMethods(platform::ObjCClass& cls);

    // Builds the grabber from the theme folder at `themePath`.
    Ref<TWGrabber> initWithTheme(const std::string& themePath);

    // Shows the badge with the text, or hides it for none, "" or "0".
    void updateBadgeText(const std::optional<std::string>& text);
    // Shows an application's icon and badge, or clears both for none or "".
    void setIconForBundleID(const std::optional<std::string>& bundleIdentifier);
    // The open or the closed picture of the current theme, by the window's isOpen.
    void reloadGrabberImage();

    Ref<UIImageView> imageView() const { return imageView_; }
    void setImageView(Ref<UIImageView> view) { imageView_ = std::move(view); }
    Ref<UIImageView> iconImageView() const { return iconImageView_; }
    void setIconImageView(Ref<UIImageView> view) { iconImageView_ = std::move(view); }
    const std::string& themePath() const { return themePath_; }
    void setThemePath(std::string path) { themePath_ = std::move(path); }
    Ref<UILabel> badge() const { return badge_; }
    void setBadge(Ref<UILabel> badge) { badge_ = std::move(badge); }

private:
    Ref<UIImageView> imageView_;
    Ref<UIImageView> iconImageView_;
    std::string themePath_;
    Ref<UILabel> badge_;
};

}  // namespace tarnwick
