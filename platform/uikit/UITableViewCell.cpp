/*
 * Each cell, on waking in its process, gets a content view that layout keeps equal to its bounds.
 */
#include "uikit/UITableViewCell.h"

#include "runtime/Process.h"

void UITableViewCell::awakeInProcess() {
    UIView::awakeInProcess();
    contentView_ = process().make<UIView>(bounds());
    addSubview(contentView_);
}

void UITableViewCell::layoutSubviews() {
    // Before waking there is no content view to resize.
    if (contentView_) contentView_->setFrame(bounds());
}
