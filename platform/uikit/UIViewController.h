// View controllers: a lazily loaded view, presentation of another controller over the
// window, the parent and navigation item a navigation controller uses, the rotation
// questions the platform asks and the rotation steps it takes. The steps a library may
// replace (loading, appearing, rotating) are messages, sent by the platform itself so that
// a replacement on a subclass runs for that subclass's instances.
#pragma once

#include "core/UIOrientation.h"
#include "runtime/Message.h"
#include "uikit/UIView.h"

#include <cstdint>
#include <functional>

class UINavigationItem;
class UIWindow;

class UIViewController : public UIResponder {
public:
    static constexpr const char* className = "UIViewController";
    using Super = UIResponder;

    // Sent once the view has been loaded; the platform's own implementation runs the
    // controller's viewDidLoad work (the virtual below).
    static constexpr platform::Message<UIViewController, void()> kViewDidLoad{"viewDidLoad"};
    // Sent with the animated flag before the view comes on screen and before it leaves; the
    // platform's own implementations do nothing.
    using Appearance = platform::Message<UIViewController, void(bool)>;
    static constexpr Appearance kViewWillAppear{"viewWillAppear:"};
    static constexpr Appearance kViewWillDisappear{"viewWillDisappear:"};
    // Sent to a window's root view controller as its window turns; the platform's own
    // implementation does nothing. Both rotation messages carry the interface orientation as
    // a plain number.
    static constexpr platform::Message<UIViewController, void(std::int64_t, double)>
        kWillAnimateRotationToInterfaceOrientationDuration{
            "willAnimateRotationToInterfaceOrientation:duration:"};
    // Records the controller's interface orientation.
    static constexpr platform::Message<UIViewController, void(std::int64_t)>
        kSetInterfaceOrientation{"setInterfaceOrientation:"};

    static void registerMethods(platform::ObjCClass& cls);

    // The view, loaded on first use through loadView and then viewDidLoad.
    Ref<UIView> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(Ref<UIView> view) { view_ = std::move(view); }

    // presentViewController:animated:completion:. The controller's view is loaded, the
    // controller hears viewWillAppear:, and its view covers this controller's window at once,
    // following the window's size; the completion runs when the transition has ended (on the
    // clock). Nothing happens while this controller presents another one or its view is in
    // no window.
    void presentViewControllerAnimated(const Ref<UIViewController>& controller, bool animated,
                                       std::function<void()> completion = {});
    // dismissViewControllerAnimated:completion:: the presented controller hears
    // viewWillDisappear: and its view leaves the window; the completion runs when the
    // transition has ended. Nothing happens while nothing is presented.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    Ref<UIViewController> presentedViewController() const { return presented_; }
    Ref<UIViewController> presentingViewController() const { return presenting_.lock(); }
    // How long an animated presentation or dismissal takes.
    static constexpr double kTransitionDuration = 0.3;

    // The controller that holds this one as a child (a navigation controller), or none.
    Ref<UIViewController> parentViewController() const { return parent_.lock(); }
    void setParentViewController(const Ref<UIViewController>& parent) { parent_ = parent; }
    // What a navigation bar shows for this controller, made on first use.
    Ref<UINavigationItem> navigationItem();

    void viewWillAppear(bool animated) { kViewWillAppear(*this, animated); }
    void viewWillDisappear(bool animated) { kViewWillDisappear(*this, animated); }

    UIInterfaceOrientation interfaceOrientation() const { return interfaceOrientation_; }
    void setInterfaceOrientation(UIInterfaceOrientation orientation) {
        kSetInterfaceOrientation(*this, orientation);
    }
    void willAnimateRotationToInterfaceOrientationDuration(UIInterfaceOrientation orientation,
                                                           double duration) {
        kWillAnimateRotationToInterfaceOrientationDuration(*this, orientation, duration);
    }

    virtual bool shouldAutorotate() const { return true; }
    virtual bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const {
        return orientation == UIInterfaceOrientationPortrait;
    }
    virtual bool windowShouldAutorotateToInterfaceOrientation(const Ref<UIWindow>&,
                                                              UIInterfaceOrientation orientation) const {
        return shouldAutorotateToInterfaceOrientation(orientation);
    }

protected:
    // A plain view over the main screen that follows its parent's size.
    virtual void loadView();
    // The controller's own work once its view is loaded.
    virtual void viewDidLoad() {}

private:
    friend class UIWindow;  // a turning window records its controller's new orientation
    void recordInterfaceOrientation(UIInterfaceOrientation orientation) {
        interfaceOrientation_ = orientation;
    }

    Ref<UIView> view_;
    Ref<UIViewController> presented_;
    WeakRef<UIViewController> presenting_;
    WeakRef<UIViewController> parent_;
    Ref<UINavigationItem> navigationItem_;
    UIInterfaceOrientation interfaceOrientation_ = UIInterfaceOrientationPortrait;
};
