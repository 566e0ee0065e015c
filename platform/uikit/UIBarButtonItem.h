// What a navigation bar shows for a view controller: its navigation item (a title and a
// right bar button item) and the bar button items with their target and action.
#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <string>

enum UIBarButtonItemStyle : std::int64_t {
    UIBarButtonItemStylePlain = 0,
    UIBarButtonItemStyleBordered = 1,
    UIBarButtonItemStyleDone = 2,
};

class UIBarButtonItem : public NSObject {
public:
    static constexpr const char* className = "UIBarButtonItem";
    using Super = NSObject;

    // initWithTitle:style:target:action: — the target is not retained.
    UIBarButtonItem(std::string title, std::int64_t style, const Ref<NSObject>& target, std::string action)
        : title_(std::move(title)), style_(style), target_(target), action_(std::move(action)) {}

    const std::string& title() const { return title_; }
    std::int64_t style() const { return style_; }
    Ref<NSObject> target() const { return target_.lock(); }
    const std::string& action() const { return action_; }

    // A tap: the target receives the action, with the item as sender when it takes one.
    void sendAction();

private:
    std::string title_;
    std::int64_t style_;
    WeakRef<NSObject> target_;
    std::string action_;
};

class UINavigationItem : public NSObject {
public:
    static constexpr const char* className = "UINavigationItem";
    using Super = NSObject;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    Ref<UIBarButtonItem> rightBarButtonItem() const { return rightBarButtonItem_; }
    void setRightBarButtonItem(Ref<UIBarButtonItem> item) { rightBarButtonItem_ = std::move(item); }

private:
    std::string title_;
    Ref<UIBarButtonItem> rightBarButtonItem_;
};
