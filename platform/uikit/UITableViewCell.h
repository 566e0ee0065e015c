// A table view's row: a view with a style, a reuse identifier and a content view that fills
// it. Selection is a state the table sets; it draws nothing of its own.
#pragma once

#include "uikit/UIView.h"

#include <cstdint>
#include <optional>
#include <string>

enum UITableViewCellStyle : std::int64_t {
    UITableViewCellStyleDefault = 0,
    UITableViewCellStyleValue1 = 1,
    UITableViewCellStyleValue2 = 2,
    UITableViewCellStyleSubtitle = 3,
};

class UITableViewCell : public UIView {
public:
    static constexpr const char* className = "UITableViewCell";
    using Super = UIView;

    // The platform's size for a new cell, until its table lays it out.
    static constexpr CGRect kInitialFrame{{0, 0}, {320, 44}};

    // initWithStyle:reuseIdentifier:
    UITableViewCell(std::int64_t style, std::optional<std::string> reuseIdentifier)
        : UIView(kInitialFrame), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {}

    std::int64_t style() const { return style_; }
    const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
    Ref<UIView> contentView() const { return contentView_; }

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }

protected:
    void awakeInProcess() override;
    void layoutSubviews() override;

private:
    std::int64_t style_;
    std::optional<std::string> reuseIdentifier_;
    Ref<UIView> contentView_;
    bool selected_ = false;
};
