// Image views and labels: views that draw content of their own.
#pragma once

#include "uikit/UIView.h"

#include <cstdint>
#include <string>

class UIImage;
class UIFont;

// A view that shows one image. The constructor turns user interaction off, and the view draws
// nothing without an image.
class UIImageView : public UIView {
public:
    static constexpr const char* className = "UIImageView";
    using Super = UIView;

    explicit UIImageView(CGRect frame = {}) : UIView(frame) { setUserInteractionEnabled(false); }

    Ref<UIImage> image() const { return image_; }
    void setImage(Ref<UIImage> image) { image_ = std::move(image); }

    void drawContent(cairo_t* context) const override;

private:
    Ref<UIImage> image_;
};

// Alignments stored as plain integers in UILabel and passed on to the text drawing.
enum NSTextAlignment : std::int64_t {
    NSTextAlignmentLeft = 0,
    NSTextAlignmentCenter = 1,
    NSTextAlignmentRight = 2,
};

// One text with an optional font and colour. Like an image view, it turns user interaction off.
class UILabel : public UIView {
public:
    static constexpr const char* className = "UILabel";
    using Super = UIView;

    explicit UILabel(CGRect frame = {}) : UIView(frame) { setUserInteractionEnabled(false); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    Ref<UIFont> font() const { return font_; }
    void setFont(Ref<UIFont> font) { font_ = std::move(font); }
    void setTextColor(Ref<UIColor> color) { textColor_ = std::move(color); }
    void setTextAlignment(std::int64_t alignment) { textAlignment_ = alignment; }
    // The size of the text when no font is set.
    static constexpr double kDefaultFontSize = 17;

    void drawContent(cairo_t* context) const override;

private:
    std::string text_;
    Ref<UIFont> font_;
    // Passed to the drawing code as a raw pointer, which is null when no colour is set.
    Ref<UIColor> textColor_;
    // Left alignment unless one is set.
    std::int64_t textAlignment_ = NSTextAlignmentLeft;
};
