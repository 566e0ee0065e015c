/*
 * Draws an image view's picture in its bounds by its content mode, and a label's text with its
 * font size, colour and alignment. Each draws nothing when empty.
 */
#include "uikit/UIImageView.h"

#include "uikit/Drawing.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"

void UIImageView::drawContent(cairo_t* context) const {
    if (image_) drawing::drawImage(context, *image_, bounds(), contentMode());
}

void UILabel::drawContent(cairo_t* context) const {
    if (text_.empty()) return;
    const double size = font_ ? font_->pointSize : kDefaultFontSize;
    drawing::drawText(context, text_, bounds(), size, textColor_.get(), textAlignment_);
}
