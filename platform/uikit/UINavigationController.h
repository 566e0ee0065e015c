// A navigation controller: a stack of view controllers, the top one's view below a navigation
// bar. The bar shows the top controller's navigation item (its title and right bar button
// item, read afresh whenever the bar is drawn or tapped) and, below the root, a back button
// titled with the previous controller's title. Pushing and popping are immediate; the
// controller that comes into view hears viewWillAppear:, the one that leaves it
// viewWillDisappear:.
#pragma once

#include "runtime/Message.h"
#include "uikit/UIViewController.h"

#include <optional>
#include <string>
#include <vector>

class UIBarButtonItem;
class UIGestureRecognizer;
class UINavigationBar;

class UINavigationController : public UIViewController {
public:
    static constexpr const char* className = "UINavigationController";
    using Super = UIViewController;

    // The status bar and the navigation bar below it.
    static constexpr double kBarHeight = 64;

    void pushViewControllerAnimated(const Ref<UIViewController>& controller, bool animated);
    // None at the root, which stays.
    Ref<UIViewController> popViewControllerAnimated(bool animated);
    void popToRootViewControllerAnimated(bool animated);

    const std::vector<Ref<UIViewController>>& viewControllers() const { return stack_; }
    Ref<UIViewController> topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The back button's title: the previous controller's title ("Back" when it has none);
    // none at the root.
    std::optional<std::string> backTitle();
    Ref<UINavigationBar> navigationBar();

protected:
    void loadView() override;

private:
    // Puts the controller's view below the bar in place of the one shown before.
    void show(const Ref<UIViewController>& leaving, const Ref<UIViewController>& coming, bool animated);

    std::vector<Ref<UIViewController>> stack_;
    Ref<UINavigationBar> bar_;
};

class UINavigationBar : public UIView {
public:
    static constexpr const char* className = "UINavigationBar";
    using Super = UIView;

    explicit UINavigationBar(CGRect frame, const Ref<UINavigationController>& controller)
        : UIView(frame), controller_(controller) {}

    Ref<UINavigationController> controller() const { return controller_.lock(); }
    Ref<UIView> backButton() const { return backButton_; }
    Ref<UIView> rightButton() const { return rightButton_; }

    void drawContent(cairo_t* context) const override;

protected:
    void awakeInProcess() override;
    void layoutSubviews() override;

private:
    WeakRef<UINavigationController> controller_;
    Ref<UIView> backButton_;
    Ref<UIView> rightButton_;
};

// A button of the bar: the back button or the top item's right bar button item. It takes
// touches only while it has a title to show.
class UINavigationButton : public UIView {
public:
    static constexpr const char* className = "UINavigationButton";
    using Super = UIView;

    enum class Role { back, right };

    static constexpr platform::Message<UINavigationButton, void(Ref<UIGestureRecognizer>)> kButtonTapped{
        "_buttonTapped:"};
    static void registerMethods(platform::ObjCClass& cls);

    UINavigationButton(CGRect frame, const Ref<UINavigationController>& controller, Role role)
        : UIView(frame), controller_(controller), role_(role) {}

    // What it shows now; none when it has nothing to show.
    std::optional<std::string> title() const;
    bool pointInside(CGPoint point, const Ref<UIEvent>& event) const override;
    void drawContent(cairo_t* context) const override;

protected:
    void awakeInProcess() override;

private:
    Ref<UIBarButtonItem> rightItem() const;

    WeakRef<UINavigationController> controller_;
    Role role_;
};
