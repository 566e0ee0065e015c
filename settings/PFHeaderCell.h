// The header row a specifier list can name: the image file of the specifier's "image" at its
// own size in the top left corner of a panel coloured by its "background" (hexadecimal),
// covering the whole cell. Everything happens in the initialiser; afterwards the panel
// follows the cell's size.
#pragma once

#include "preferences/PSTableCell.h"

#include <optional>
#include <string>

class UIColor;
class UIImageView;

namespace platform {
class Process;
}

namespace tarnwick {

class PFHeaderCell : public PSTableCell {
public:
    static constexpr const char* className = "PFHeaderCell";
    using Super = PSTableCell;

    using PSTableCell::PSTableCell;

    Ref<PSTableCell> initWithStyleReuseIdentifierSpecifier(std::int64_t style,
                                                           const std::optional<std::string>& reuseIdentifier,
                                                           const Ref<PSSpecifier>& specifier) override;
    // The panel over the cell's frame, with the image on the specifier's background colour
    // when the specifier gives both.
    void prepareHeaderImage(const Ref<PSSpecifier>& specifier);
    // The panel in front of the cell's own subviews, scaled to fit.
    void applyHeaderImage();

    // "#FF8000" or "FF8000": opaque, from bits 16-23, 8-15 and 0-7; none gives grey, text
    // that holds no number black.
    static Ref<UIColor> colorFromHex(platform::Process& process, const std::optional<std::string>& hex);

    Ref<UIView> headerImageViewContainer() const { return headerImageViewContainer_; }
    Ref<UIImageView> headerImageView() const { return headerImageView_; }

private:
    Ref<UIView> headerImageViewContainer_;
    Ref<UIImageView> headerImageView_;
};

}  // namespace tarnwick
