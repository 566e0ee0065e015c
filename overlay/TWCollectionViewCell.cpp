/*
 * Lays out a tray cell: a square icon as wide as the cell at the top, with the name label filling
 * the height left below it.
 */
#include "TWCollectionViewCell.h"

#include "runtime/Process.h"
#include "uikit/UIColor.h"

namespace tarnwick {

Ref<TWCollectionViewCell> TWCollectionViewCell::initWithFrame(CGRect frame) {
    platform::Process& process = this->process();
    setFrame(frame);
    const double w = frame.size.width, h = frame.size.height;
    appIconView_ = process.make<UIImageView>(CGRectMake(0, 0, w, w));
    addSubview(appIconView_);
    // For the tray's 60 by 80 item size, the icon is 60 by 60 and the label starts at y 60 and is
    // 20 high.
    appNameLabel_ = process.make<UILabel>(CGRectMake(0, w, w, h - w));
    appNameLabel_->setTextAlignment(NSTextAlignmentCenter);
    appNameLabel_->setFont(UIFont::systemFontOfSize(process, 10));
    appNameLabel_->setTextColor(UIColor::lightGrayColor(process));
    addSubview(appNameLabel_);
    return ref<TWCollectionViewCell>();
}

}  // namespace tarnwick
