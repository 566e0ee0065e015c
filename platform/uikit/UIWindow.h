// Windows: the roots of view trees, stacked on screen by level. A window is hidden until it
// is shown; the process keeps track of every window made in it. A window's display context
// stands in an interface orientation and turns when the window agrees to rotate.
#pragma once

#include "core/UIOrientation.h"
#include "runtime/Message.h"
#include "uikit/UIView.h"

#include <cstdint>

class UIViewController;

class UIWindow : public UIView {
public:
    static constexpr const char* className = "UIWindow";
    using Super = UIView;

    // How long the platform's own rotation of a window takes.
    static constexpr double kRotationDuration = 0.4;

    // _setRotatableViewOrientation:updateStatusBar:duration:force: turns the window to an
    // interface orientation, carried as a plain number (a number that names no position
    // turns nothing), also turning the application's status bar when asked. A window
    // that already stands in the orientation does not turn again, forced or not (the windows
    // here turn whenever asked, so forcing changes nothing else).
    static constexpr platform::Message<UIWindow, void(std::int64_t, bool, double, bool)>
        kSetRotatableViewOrientationUpdateStatusBarDurationForce{
            "_setRotatableViewOrientation:updateStatusBar:duration:force:"};

    static void registerMethods(platform::ObjCClass& cls);

    explicit UIWindow(CGRect frame = {});

    double windowLevel() const { return windowLevel_; }
    void setWindowLevel(double level) { windowLevel_ = level; }

    Ref<UIViewController> rootViewController() const { return rootViewController_; }
    // The controller's view becomes the window's only content view, over the window's bounds.
    void setRootViewController(const Ref<UIViewController>& controller);

    // Shows the window and makes it key. A window coming up (hidden, or not the key window
    // until now) that stands in another orientation than the process's interface
    // (UIApplication::statusBarOrientation) takes that one at once: its context, frame and
    // root view, without a rotation.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // Showing a window for the first time makes its display context, asking the window then
    // whether the context is to be secure (shown above the lock screen).
    void setHidden(bool hidden);
    virtual bool _shouldCreateContextAsSecure() const { return false; }
    bool isSecure() const { return secure_; }

    // The interface orientation the window's context stands in: its frame and everything in
    // it are in that orientation's coordinates (ScreenGeometry.h).
    UIInterfaceOrientation interfaceOrientation() const { return interfaceOrientation_; }
    void setInterfaceOrientation(UIInterfaceOrientation orientation) { interfaceOrientation_ = orientation; }

    // The private autorotation queries the platform puts to a window when the device turns,
    // which carry the interface orientation as a plain number of the width the platform
    // declares. By default each answers what the root view controller says (shouldAutorotate
    // and shouldAutorotateToInterfaceOrientation:); NO without one.
    virtual bool _shouldAutorotateToInterfaceOrientation(int orientation);
    virtual bool _shouldAutorotateToInterfaceOrientationCheckForDismissalIsRotationDisabled(
        std::int64_t orientation, bool checkForDismissal, bool* isRotationDisabled);
    virtual bool _legacyShouldAutorotateToInterfaceOrientation(std::int64_t orientation);
    // Sent when a rotation's duration has passed; the platform's own marks that rotation
    // finished.
    virtual void _finishedFullRotationFinishedContext(const Ref<NSObject>& animation,
                                                      const Ref<NSObject>& finished,
                                                      const Ref<NSObject>& context);

    // Puts the three queries to the window, each once, in that order: YES when all agree.
    bool agreesToRotateTo(UIInterfaceOrientation orientation);
    // The rotation itself: the root view controller hears willAnimateRotation..., the window
    // stands in the orientation (standInInterfaceOrientation), and `duration` later (on the
    // clock) it gets _finishedFullRotation:finished:context:.
    void rotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration);
    // A rotation has begun that the platform's own _finishedFullRotation:... has not finished.
    bool isRotating() const { return rotationsUnderWay_ > 0; }

    void _setRotatableViewOrientationUpdateStatusBarDurationForce(UIInterfaceOrientation orientation,
                                                                  bool updateStatusBar, double duration,
                                                                  bool force) {
        kSetRotatableViewOrientationUpdateStatusBarDurationForce(*this, orientation, updateStatusBar,
                                                                 duration, force);
    }

protected:
    void awakeInProcess() override;

private:
    bool rootControllerAllows(UIInterfaceOrientation orientation) const;
    // The context, the frame (the screen as seen in the orientation) and the root view take
    // the orientation, and the root view controller records it.
    void standInInterfaceOrientation(UIInterfaceOrientation orientation);
    void setRotatableViewOrientation(UIInterfaceOrientation orientation, bool updateStatusBar,
                                     double duration, bool force);

    double windowLevel_ = 0;
    bool hasContext_ = false;
    bool secure_ = false;
    UIInterfaceOrientation interfaceOrientation_ = UIInterfaceOrientationPortrait;
    int rotationsUnderWay_ = 0;
    Ref<UIViewController> rootViewController_;
};
