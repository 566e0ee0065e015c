/*
 * Builds the header cell's coloured panel and image during initialisation, and turns the
 * specifier's hexadecimal background into an opaque colour. The initialiser prepares the panel and
 * then adds it to the cell. The image view exists only when the specifier gives both an image and
 * a background.
 */
#include "PFHeaderCell.h"

#include "preferences/PSSpecifier.h"
#include "runtime/Process.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace tarnwick {

namespace {

constexpr double kTabletCornerRadius = 5.0;

// NSScanner scanHexInt: after white space, an optional "0x" and then hexadecimal digits; 0
// when no digit is there, and the largest value when the digits do not fit.
std::uint32_t scanHex(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // The prefix is skipped only when a hex digit follows, so "0x" alone scans as the single digit
    // 0.
    if (text.size() > i + 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2])))
        i += 2;
    std::uint64_t value = 0;
    for (; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
        const int c = std::tolower(static_cast<unsigned char>(text[i]));
        // Clamping at each step keeps the value from overflowing: "123456789" passes UINT32_MAX at
        // the ninth digit and stays there, which colorFromHex turns into white.
        value = std::min<std::uint64_t>(value * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10),
                                        UINT32_MAX);
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

Ref<UIColor> PFHeaderCell::colorFromHex(platform::Process& process, const std::optional<std::string>& hex) {
    if (!hex) return UIColor::grayColor(process);
    // Only one leading '#' is dropped. For example, "#FF8000" scans to 0xFF8000, giving red 1.0,
    // green 128/255 ≈ 0.50 and blue 0.
    const std::string text = hex->starts_with('#') ? hex->substr(1) : *hex;
    const std::uint32_t value = scanHex(text);
    return UIColor::colorWithRedGreenBlueAlpha(process, ((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0,
                                               (value & 0xFF) / 255.0, 1.0);
}

Ref<PSTableCell> PFHeaderCell::initWithStyleReuseIdentifierSpecifier(std::int64_t style,
                                                                     const std::optional<std::string>& reuseIdentifier,
                                                                     const Ref<PSSpecifier>& specifier) {
    // The inherited initialiser runs first; the panel is then sized from whatever frame the cell
    // has at that point.
    PSTableCell::initWithStyleReuseIdentifierSpecifier(style, reuseIdentifier, specifier);
    prepareHeaderImage(specifier);
    applyHeaderImage();
    return ref<PSTableCell>();
}

void PFHeaderCell::prepareHeaderImage(const Ref<PSSpecifier>& specifier) {
    const CGSize size = frame().size;
    headerImageViewContainer_ = process().make<UIView>(CGRectMake(0, 0, size.width, size.height));
    headerImageViewContainer_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The panel's corners are rounded only on the tablet idiom.
    if (UIDevice::currentDevice(process())->userInterfaceIdiom() == UIUserInterfaceIdiomPad)
        headerImageViewContainer_->layer().cornerRadius = kTabletCornerRadius;
    // Without a specifier, an image or a background, the panel stays empty and headerImageView_
    // stays null.
    if (!specifier) return;
    const auto image = specifier->propertyString("image");
    if (!image) return;
    const auto background = specifier->propertyString("background");
    if (!background) return;
    const Ref<UIImage> picture = UIImage::imageWithContentsOfFile(process(), *image);
    // An image file that fails to load gives a zero-sized image view.
    const CGSize pictureSize = picture ? picture->size() : CGSize{0, 0};
    headerImageView_ = process().make<UIImageView>(CGRectMake(0, 0, pictureSize.width, pictureSize.height));
    headerImageView_->setImage(picture);
    headerImageViewContainer_->setBackgroundColor(colorFromHex(process(), background));
    headerImageViewContainer_->addSubview(headerImageView_);
}

void PFHeaderCell::applyHeaderImage() {
    // Added last, the panel lies in front of the cell's own subviews.
    addSubview(headerImageViewContainer_);
    headerImageViewContainer_->setContentMode(UIViewContentModeScaleAspectFit);
    // The guard is needed because prepareHeaderImage may have returned before making the image
    // view.
    if (headerImageView_) headerImageView_->setContentMode(UIViewContentModeScaleAspectFit);
}

}  // namespace tarnwick
