// A text view: editable text over several lines in a white box. The keyboard types into the
// text view that is first responder; only one view of a window is first responder at a time.
#pragma once

#include "uikit/UIView.h"

#include <string>

class UIFont;

class UITextView : public UIView {
public:
    static constexpr const char* className = "UITextView";
    using Super = UIView;

    // The platform's size for text when no font is set.
    static constexpr double kDefaultFontSize = 12;

    explicit UITextView(CGRect frame = {}) : UIView(frame) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    Ref<UIFont> font() const { return font_; }
    void setFont(Ref<UIFont> font) { font_ = std::move(font); }

    // NO while the view is in no window; the window's other first responder resigns.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder_; }

    // The keyboard: the text is added at the end.
    void insertText(const std::string& text) { text_ += text; }

    void drawContent(cairo_t* context) const override;

protected:
    // White, as the platform makes text views.
    void awakeInProcess() override;

private:
    double fontSize() const;

    std::string text_;
    Ref<UIFont> font_;
    bool firstResponder_ = false;
};

// The first responder text view in a window's tree, or none.
Ref<UITextView> firstResponderTextView(const Ref<UIView>& root);
