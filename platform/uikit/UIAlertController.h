// Alerts: a view controller with a title, a message and actions, presented over the window.
// Its view dims the whole window and shows the alert box in the middle; the view's own
// coordinates start at the box's top left corner, so that what a caller adds to the view
// (a text view, say) stands in the box as on the platform. Tapping an action's button
// dismisses the alert and then runs the action's handler.
#pragma once

#include "runtime/Message.h"
#include "uikit/UIViewController.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UIGestureRecognizer;

enum UIAlertControllerStyle : std::int64_t {
    UIAlertControllerStyleActionSheet = 0,
    UIAlertControllerStyleAlert = 1,
};

enum UIAlertActionStyle : std::int64_t {
    UIAlertActionStyleDefault = 0,
    UIAlertActionStyleCancel = 1,
    UIAlertActionStyleDestructive = 2,
};

class UIAlertAction : public NSObject {
public:
    static constexpr const char* className = "UIAlertAction";
    using Super = NSObject;
    using Handler = std::function<void(const Ref<UIAlertAction>&)>;

    // actionWithTitle:style:handler: — the handler may be none.
    UIAlertAction(std::string title, std::int64_t style, Handler handler)
        : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

    const std::string& title() const { return title_; }
    std::int64_t style() const { return style_; }
    const Handler& handler() const { return handler_; }

private:
    std::string title_;
    std::int64_t style_;
    Handler handler_;
};

class UIAlertController : public UIViewController {
public:
    static constexpr const char* className = "UIAlertController";
    using Super = UIViewController;

    static constexpr double kWidth = 270;

    // alertControllerWithTitle:message:preferredStyle:
    UIAlertController(std::string title, std::string message, std::int64_t preferredStyle)
        : title_(std::move(title)), message_(std::move(message)), preferredStyle_(preferredStyle) {}

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    std::int64_t preferredStyle() const { return preferredStyle_; }
    const std::vector<Ref<UIAlertAction>>& actions() const { return actions_; }
    // The action's button joins the box, below the message (two actions stand side by side).
    void addAction(const Ref<UIAlertAction>& action);

    // What a tap on an action's button does: the alert is dismissed by the controller that
    // presented it, then the handler runs.
    void performAction(const Ref<UIAlertAction>& action);

    // The box: its size and where it stands in a window's bounds; where its message and its
    // buttons start, in the box.
    CGRect boxFrameIn(CGRect windowBounds) const;
    double messageTop() const;
    double buttonsTop() const;

protected:
    void loadView() override;

private:
    // The buttons for the actions, and the box placed for them.
    void layoutActions();

    std::string title_;
    std::string message_;
    std::int64_t preferredStyle_;
    std::vector<Ref<UIAlertAction>> actions_;
};

// The alert's view: the dimming over the window, and the box.
class UIAlertControllerView : public UIView {
public:
    static constexpr const char* className = "_UIAlertControllerView";
    using Super = UIView;

    explicit UIAlertControllerView(const Ref<UIAlertController>& controller) : controller_(controller) {}

    Ref<UIAlertController> controller() const { return controller_.lock(); }
    // Puts the box in the middle of the window: the bounds' origin follows the box.
    void placeBox();
    void drawContent(cairo_t* context) const override;

protected:
    void layoutSubviews() override { placeBox(); }

private:
    WeakRef<UIAlertController> controller_;
};

// One action's button in the box.
class UIAlertActionView : public UIView {
public:
    static constexpr const char* className = "_UIAlertControllerActionView";
    using Super = UIView;

    static constexpr platform::Message<UIAlertActionView, void(Ref<UIGestureRecognizer>)> kActionTapped{
        "_actionTapped:"};
    static void registerMethods(platform::ObjCClass& cls);

    UIAlertActionView(CGRect frame, const Ref<UIAlertController>& controller, const Ref<UIAlertAction>& action)
        : UIView(frame), controller_(controller), action_(action) {}

    const Ref<UIAlertAction>& action() const { return action_; }
    void drawContent(cairo_t* context) const override;

protected:
    void awakeInProcess() override;

private:
    WeakRef<UIAlertController> controller_;
    Ref<UIAlertAction> action_;
};
