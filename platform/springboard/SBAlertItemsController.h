// SpringBoard's alerts. An alert item handed to activateAlertItem: belongs to the controller
// and shows on screen, the newest on top, until the user dismisses it.
#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

class UIWindow;

class SBAlertItem : public NSObject {
public:
    static constexpr const char* className = "SBAlertItem";
    using Super = NSObject;
};

class SBUserNotificationAlert : public SBAlertItem {
public:
    static constexpr const char* className = "SBUserNotificationAlert";
    using Super = SBAlertItem;

    const std::string& alertHeader() const { return header_; }
    void setAlertHeader(std::string header) { header_ = std::move(header); }
    const std::string& alertMessage() const { return message_; }
    void setAlertMessage(std::string message) { message_ = std::move(message); }
    const std::string& defaultButtonTitle() const { return button_; }
    void setDefaultButtonTitle(std::string title) { button_ = std::move(title); }

private:
    std::string header_, message_, button_;
};

class SBAlertItemsController : public NSObject {
public:
    static constexpr const char* className = "SBAlertItemsController";
    using Super = NSObject;

    void activateAlertItem(const Ref<SBAlertItem>& item);
    // The user taps the top alert's button: it goes away; false when none is showing.
    bool dismissTopAlert();
    const std::vector<Ref<SBAlertItem>>& visibleAlerts() const { return alerts_; }

private:
    void refresh();
    std::vector<Ref<SBAlertItem>> alerts_;
    Ref<UIWindow> window_;
};
