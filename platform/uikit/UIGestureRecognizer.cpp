#include "uikit/UIGestureRecognizer.h"

#include "runtime/Message.h"
#include "uikit/UIView.h"

CGPoint UIGestureRecognizer::locationInView(const UIView* view) const {
    return view ? view->convertPointFromView(locationInWindow_, nullptr) : locationInWindow_;
}

void UIGestureRecognizer::sendAction() {
    Ref<NSObject> target = target_.lock();
    if (!target) return;
    if (action_.ends_with(':'))
        platform::sendMessage<void, Ref<UIGestureRecognizer>>(*target, action_,
                                                               ref<UIGestureRecognizer>());
    else
        platform::sendMessage<void>(*target, action_);
}
