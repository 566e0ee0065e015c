#include "uikit/UIViewController.h"

#include "device/Process.h"
#include "uikit/UIScreen.h"

void UIViewController::registerMethods(platform::ObjCClass& cls) {
    kWillAnimateRotationToInterfaceOrientationDuration.define(
        cls, [](UIViewController&, std::int64_t, double) {});
    kSetInterfaceOrientation.define(cls, [](UIViewController& self, std::int64_t orientation) {
        self.recordInterfaceOrientation(orientation);
    });
}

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
