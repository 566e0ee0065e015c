/*
 * Lazily builds the controller's view and navigation item, and moves a presented controller's view
 * into and out of this controller's window. Presenting links the two controllers, with a strong
 * forward link and a weak back link. Dismissing clears both links before the view leaves. The
 * completions of both go through the main queue and never run inside the call.
 */
#include "uikit/UIViewController.h"

#include "runtime/Device.h"
#include "runtime/Process.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

void UIViewController::registerMethods(platform::ObjCClass& cls) {
    // Only viewDidLoad and setInterfaceOrientation: do work here; the appearance and rotation
    // messages get empty platform implementations for subclasses to replace.
    kViewDidLoad.define(cls, [](UIViewController& self) { self.viewDidLoad(); });
    kViewWillAppear.define(cls, [](UIViewController&, bool) {});
    kViewWillDisappear.define(cls, [](UIViewController&, bool) {});
    kWillAnimateRotationToInterfaceOrientationDuration.define(
        cls, [](UIViewController&, std::int64_t, double) {});
    kSetInterfaceOrientation.define(cls, [](UIViewController& self, std::int64_t orientation) {
        self.recordInterfaceOrientation(static_cast<UIInterfaceOrientation>(orientation));
    });
}

Ref<UIView> UIViewController::view() {
    if (!view_) {
        // loadView is expected to set view_; viewDidLoad is sent after it so the controller's own
        // work sees the loaded view.
        loadView();
        kViewDidLoad(*this);
    }
    return view_;
}

void UIViewController::loadView() {
    auto view = process().make<UIView>(UIScreen::mainScreen(process())->bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view_ = view;
}

Ref<UINavigationItem> UIViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = process().make<UINavigationItem>();
    return navigationItem_;
}

namespace {

void afterTransition(platform::Process& process, bool animated, std::function<void()> completion) {
    // Even without animation the completion is queued with zero delay, so it runs after the caller
    // has returned.
    if (completion)
        process.mainQueue().after(animated ? UIViewController::kTransitionDuration : 0, std::move(completion));
}

}  // namespace

void UIViewController::presentViewControllerAnimated(const Ref<UIViewController>& controller,
                                                     bool animated, std::function<void()> completion) {
    process().device().checkMainThread("presentViewController:animated:completion:");
    // Checking isViewLoaded first avoids loading this controller's view only to find it in no
    // window.
    const Ref<UIWindow> window = isViewLoaded() ? view_->window() : nullptr;
    if (!controller || presented_ || !window) return;
    const Ref<UIView> presentedView = controller->view();
    controller->viewWillAppear(animated);
    presentedView->setFrame(window->bounds());
    presentedView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    window->addSubview(presentedView);
    presented_ = controller;
    controller->presenting_ = ref<UIViewController>();
    afterTransition(process(), animated, std::move(completion));
}

void UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    if (!presented_) return;
    // Moving out empties presented_ before the callbacks run, so a dismiss sent from within
    // viewWillDisappear: finds nothing to dismiss.
    const Ref<UIViewController> presented = std::move(presented_);
    presented->presenting_.reset();
    presented->viewWillDisappear(animated);
    presented->view()->removeFromSuperview();
    afterTransition(process(), animated, std::move(completion));
}
