// View controllers: a lazily loaded view, the rotation questions the platform asks and the
// rotation steps it takes (messages the in-app client replaces).
#pragma once

#include "runtime/Message.h"
#include "uikit/UIView.h"

#include <cstdint>

class UIWindow;

class UIViewController : public UIResponder {
public:
    static constexpr const char* className = "UIViewController";
    using Super = UIResponder;

    // Sent to a window's root view controller as its window turns; the platform's own
    // implementation does nothing.
    static constexpr platform::Message<UIViewController, void(std::int64_t, double)>
        kWillAnimateRotationToInterfaceOrientationDuration{
            "willAnimateRotationToInterfaceOrientation:duration:"};
    // Records the controller's interface orientation.
    static constexpr platform::Message<UIViewController, void(std::int64_t)>
        kSetInterfaceOrientation{"setInterfaceOrientation:"};

    static void registerMethods(platform::ObjCClass& cls);

    // The view, loaded on first use through loadView and viewDidLoad.
    Ref<UIView> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(Ref<UIView> view) { view_ = std::move(view); }

    std::int64_t interfaceOrientation() const { return interfaceOrientation_; }
    void setInterfaceOrientation(std::int64_t orientation) {
        kSetInterfaceOrientation(*this, orientation);
    }
    void willAnimateRotationToInterfaceOrientationDuration(std::int64_t orientation, double duration) {
        kWillAnimateRotationToInterfaceOrientationDuration(*this, orientation, duration);
    }

    virtual bool shouldAutorotate() const { return true; }
    virtual bool shouldAutorotateToInterfaceOrientation(std::int64_t orientation) const {
        return orientation == 1;
    }
    virtual bool windowShouldAutorotateToInterfaceOrientation(const Ref<UIWindow>&,
                                                              std::int64_t orientation) const {
        return shouldAutorotateToInterfaceOrientation(orientation);
    }

protected:
    // A plain view over the main screen that follows its parent's size.
    virtual void loadView();
    virtual void viewDidLoad() {}

private:
    friend class UIWindow;  // a turning window records its controller's new orientation
    void recordInterfaceOrientation(std::int64_t orientation) { interfaceOrientation_ = orientation; }

    Ref<UIView> view_;
    std::int64_t interfaceOrientation_ = 1;
};
