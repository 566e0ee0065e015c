// Windows: the roots of view trees, stacked on screen by level. A window is hidden until it
// is shown; the process keeps track of every window made in it.
#pragma once

#include "uikit/UIView.h"

#include <cstdint>

class UIViewController;

class UIWindow : public UIView {
public:
    static constexpr const char* className = "UIWindow";
    using Super = UIView;

    explicit UIWindow(CGRect frame = {});

    double windowLevel() const { return windowLevel_; }
    void setWindowLevel(double level) { windowLevel_ = level; }

    Ref<UIViewController> rootViewController() const { return rootViewController_; }
    // The controller's view becomes the window's only content view, over the window's bounds.
    void setRootViewController(const Ref<UIViewController>& controller);

    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // Showing a window for the first time makes its display context, asking the window then
    // whether the context is to be secure (shown above the lock screen).
    void setHidden(bool hidden);
    virtual bool _shouldCreateContextAsSecure() const { return false; }
    bool hasContext() const { return hasContext_; }
    bool isSecure() const { return secure_; }

    // The interface orientation the window's context stands in: its frame and everything in
    // it are in that orientation's coordinates (ScreenGeometry.h).
    std::int64_t interfaceOrientation() const { return interfaceOrientation_; }
    void setInterfaceOrientation(std::int64_t orientation) { interfaceOrientation_ = orientation; }

protected:
    void awakeInProcess() override;

private:
    double windowLevel_ = 0;
    bool hasContext_ = false;
    bool secure_ = false;
    std::int64_t interfaceOrientation_ = 1;
    Ref<UIViewController> rootViewController_;
};
