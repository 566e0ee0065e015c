// View controllers: a lazily loaded view and the rotation questions the platform asks.
#pragma once

#include "uikit/UIView.h"

#include <cstdint>

class UIWindow;

class UIViewController : public UIResponder {
public:
    static constexpr const char* className = "UIViewController";
    using Super = UIResponder;

    // The view, loaded on first use through loadView and viewDidLoad.
    Ref<UIView> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(Ref<UIView> view) { view_ = std::move(view); }

    std::int64_t interfaceOrientation() const { return interfaceOrientation_; }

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
    void recordInterfaceOrientation(std::int64_t orientation) { interfaceOrientation_ = orientation; }

private:
    Ref<UIView> view_;
    std::int64_t interfaceOrientation_ = 1;
};
