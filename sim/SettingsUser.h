// A person using the Settings application, for the simulator and the tests: opening a panel,
// tapping rows, the navigation bar's buttons and an alert's actions with a finger on the
// touchscreen, typing on the keyboard, moving a slider or filling a text field; and what the
// screen shows (the page on top with its rows, the alert showing). Every step needs the
// device booted; one that cannot be taken (no such row, nothing showing, the row covered)
// throws SettingsError with what was missing, and changes nothing. A step that saves a value
// checks that the preference file holds it afterwards (SettingsError when it could not be
// written).
#pragma once

#include "preferences/PreferenceFiles.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class PSListController;
class PSSpecifier;
class UIAlertController;
class UINavigationController;
class UIView;

namespace platform {
class Device;
class Process;
class Touchscreen;
}  // namespace platform

namespace sim {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value the row cannot take at all (a slider given something that is not a finite number).
class SettingsValueError : public SettingsError {
public:
    using SettingsError::SettingsError;
};

struct SettingsRow {
    std::string title;
    // "group", "link", "list", "item", "value", "slider", "switch", "static", "text" or
    // "button"; a bundle's own cell class by its name ("PFHeaderCell").
    std::string kind;
    // As the row shows it: a switch "YES"/"NO", a choice its chosen title, an item "checked".
    std::optional<std::string> value;
    // A group's footer text, when it has one.
    std::optional<std::string> footer;
};

struct SettingsPage {
    std::string title;
    std::optional<std::string> backTitle;
    std::optional<std::string> rightButton;
    std::vector<SettingsRow> rows;
};

struct SettingsAlert {
    std::string title;
    std::string message;
    std::vector<std::string> actions;
    // The text view's text, when the alert has one.
    std::optional<std::string> text;
};

struct SettingsScreen {
    SettingsPage page;
    std::optional<SettingsAlert> alert;
};

// What the Settings application's screen shows, read without touching it.
class SettingsScreenReader {
public:
    explicit SettingsScreenReader(platform::Device& device) : device_(device) {}

    // The page on top with its rows and the alert showing; none while Settings is not running.
    std::optional<SettingsScreen> screen() const;

protected:
    platform::Process& settingsProcess() const;
    UINavigationController& navigation() const;
    PSListController& topPage() const;
    // The alert on screen, or none.
    UIAlertController* showingAlert() const;

    platform::Device& device_;
};

class SettingsUser : public SettingsScreenReader {
public:
    SettingsUser(platform::Device& device, platform::Touchscreen& touchscreen)
        : SettingsScreenReader(device), touchscreen_(touchscreen) {}

    // Brings the Settings application to the front at its list and taps the panel's entry.
    void openPanel(const std::string& label);
    // A button's action, a link's page, a switch's turn, a choice's list or an item of it.
    void tapRow(const std::string& title);
    // A slider moved to a number (clamped to its range), a text field filled with text, or a
    // switch turned to "YES" or "NO" (tapped when it shows the other).
    void setValue(const std::string& title, const std::string& value);
    // Opens the choice, taps the title and comes back.
    void choose(const std::string& listTitle, const std::string& choiceTitle);
    void goBack();
    void tapRightButton();
    void tapAlertAction(const std::string& title);
    // Types on the keyboard into the text view that has it.
    void typeText(const std::string& text);

private:
    // The row's cell on the top page, scrolled into view.
    UIView& rowCell(const std::string& title) const;
    // A finger taps the middle of the view; SettingsError when the view is covered there.
    void tap(const UIView& view, const std::string& what);
    // SettingsError unless the row's preference file now holds the value (a row that keeps
    // no value saves nothing).
    void expectSaved(const PSSpecifier& row, const platform::PreferenceValue& value, const std::string& title) const;

    platform::Touchscreen& touchscreen_;
};

}  // namespace sim
