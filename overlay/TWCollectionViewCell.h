// A cell of the application tray: the application's icon over its name.
#pragma once

#include "uikit/UICollectionView.h"
#include "uikit/UIImageView.h"

#include <optional>
#include <string>

namespace tarnwick {

class TWCollectionViewCell : public UICollectionViewCell {
public:
    static constexpr const char* className = "TWCollectionViewCell";
    using Super = UICollectionViewCell;

    // initWithFrame: an icon view (0, 0, w, w) and, below it, the name (0, w, w, h − w).
    Ref<TWCollectionViewCell> initWithFrame(CGRect frame);

    const std::optional<std::string>& bundleId() const { return bundleId_; }
    void setBundleId(std::optional<std::string> identifier) { bundleId_ = std::move(identifier); }
    Ref<UILabel> appNameLabel() const { return appNameLabel_; }
    Ref<UIImageView> appIconView() const { return appIconView_; }

private:
    std::optional<std::string> bundleId_;
    Ref<UILabel> appNameLabel_;
    Ref<UIImageView> appIconView_;
};

}  // namespace tarnwick
