#include "uikit/UIWindow.h"

#include "device/Process.h"
#include "uikit/UIViewController.h"

UIWindow::UIWindow(CGRect frame) : UIView(frame) { UIView::setHidden(true); }

void UIWindow::setHidden(bool hidden) {
    UIView::setHidden(hidden);
    if (!hidden && !hasContext_) {
        hasContext_ = true;
        secure_ = _shouldCreateContextAsSecure();
    }
}

void UIWindow::awakeInProcess() { process().registerWindow(ref<UIWindow>()); }

void UIWindow::setRootViewController(const Ref<UIViewController>& controller) {
    if (rootViewController_ && rootViewController_->isViewLoaded())
        rootViewController_->view()->removeFromSuperview();
    rootViewController_ = controller;
    if (!controller) return;
    Ref<UIView> view = controller->view();
    view->setFrame(bounds());
    addSubview(view);
}

void UIWindow::makeKeyAndVisible() {
    setHidden(false);
    process().setKeyWindow(ref<UIWindow>());
}

bool UIWindow::isKeyWindow() const { return process().keyWindow().get() == this; }
