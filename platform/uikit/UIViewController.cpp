#include "uikit/UIViewController.h"

#include "device/Process.h"
#include "uikit/UIScreen.h"

Ref<UIView> UIViewController::view() {
    if (!view_) {
        loadView();
        viewDidLoad();
    }
    return view_;
}

void UIViewController::loadView() {
    auto view = process().make<UIView>(UIScreen::mainScreen(process())->bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view_ = view;
}
