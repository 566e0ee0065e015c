/*
 * Drives the Settings application the way a finger would, and reads back what it shows.
 * SettingsScreenReader goes from the Settings process to its key window's navigation controller
 * and on to the PSListController on top; each of these lookups throws SettingsError when that
 * piece is missing. SettingsUser builds on those lookups to find a row by title and scroll it into
 * view, then presses it through the touchscreen: down, a tap's duration, up, then the device runs
 * until idle. Each step that changes a value then compares the preference file with what it
 * expected, through expectSaved. screen() reads the same pieces into plain structs without
 * touching anything.
 */
#include "SettingsUser.h"

#include "Scenario.h"

#include "device/Touchscreen.h"
#include "preferences/PSListController.h"
#include "preferences/PSSpecifier.h"
#include "preferences/PSTableCell.h"
#include "preferences/SettingsApplication.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/SpringBoard.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sim {

namespace {

// A cellClass property wins over the cell type, so a bundle's custom cell is named by its class
// and not by what its type maps to.
std::string kindOf(const PSSpecifier& specifier) {
    if (auto cellClass = specifier.propertyString("cellClass")) return *cellClass;
    switch (specifier.cellType()) {
    case PSGroupCell: return "group";
    case PSLinkCell: return "link";
    case PSLinkListCell: return "list";
    case PSListItemCell: return "item";
    case PSTitleValueCell: return "value";
    case PSSliderCell: return "slider";
    case PSSwitchCell: return "switch";
    case PSEditTextCell: return "text";
    case PSButtonCell: return "button";
    default: return "static";
    }
}

// Only section 0 is read. Rows for which cellForRow gives no cell are skipped, so a position in
// the result need not equal the table's row number.
std::vector<Ref<PSTableCell>> rowCells(const PSListController& page) {
    std::vector<Ref<PSTableCell>> cells;
    const Ref<UITableView> table = page.table();
    const std::int64_t rows = table ? table->numberOfRowsInSection(0) : 0;
    for (std::int64_t row = 0; row < rows; ++row)
        if (auto cell = page.cellForRow(static_cast<std::size_t>(row))) cells.push_back(std::move(cell));
    return cells;
}

// Walks the subviews from last to first, so the topmost alert view is found first. An alert view
// whose controller is gone is passed over.
UIAlertController* alertIn(const UIView& root) {
    const auto& subviews = root.subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto* alertView = dynamic_cast<UIAlertControllerView*>(it->get()))
            if (auto alert = alertView->controller()) return alert.get();
    return nullptr;
}

// Depth first, checking the root itself before its subviews; the first text view in subview order
// is returned.
Ref<UITextView> textViewIn(const Ref<UIView>& root) {
    if (!root) return nullptr;
    if (auto textView = std::dynamic_pointer_cast<UITextView>(root)) return textView;
    for (const Ref<UIView>& subview : root->subviews())
        if (auto found = textViewIn(subview)) return found;
    return nullptr;
}

// Whether a row keeps a value in a preference file: it names the domain and the key.
bool keepsValue(const PSSpecifier& row) { return row.propertyString("defaults") && row.propertyString("key"); }

// The value such a row keeps, read from the file alone (no default); none when it holds none.
std::optional<platform::PreferenceValue> storedValue(platform::Device& device, const PSSpecifier& row) {
    // Dereferences both properties, so it may be called only for a row that keepsValue accepts.
    // expectSaved makes sure of this by checking keepsValue first.
    return platform::readPreference(device.files(), *row.propertyString("defaults"), *row.propertyString("key"));
}

}  // namespace

platform::Process& SettingsScreenReader::settingsProcess() const {
    platform::Process* process = device_.applicationProcess(kSettingsBundleIdentifier);
    if (!process) throw SettingsError("the Settings application is not running");
    return *process;
}

UINavigationController& SettingsScreenReader::navigation() const {
    const Ref<UIWindow> window = UIApplication::keyWindow(settingsProcess());
    // The navigation controller must be the key window's root view controller; one nested deeper
    // is not found.
    auto* navigation = window ? dynamic_cast<UINavigationController*>(window->rootViewController().get()) : nullptr;
    if (!navigation) throw SettingsError("the Settings application shows no pages");
    return *navigation;
}

PSListController& SettingsScreenReader::topPage() const {
    auto* page = dynamic_cast<PSListController*>(navigation().topViewController().get());
    if (!page) throw SettingsError("the Settings application shows no settings page");
    return *page;
}

UIAlertController* SettingsScreenReader::showingAlert() const {
    const Ref<UIWindow> window = UIApplication::keyWindow(settingsProcess());
    return window ? alertIn(*window) : nullptr;
}

// Returns the first row whose title matches. Group rows are skipped, so a group header with the
// same title is never the one tapped.
UIView& SettingsUser::rowCell(const std::string& title) const {
    PSListController& page = topPage();
    const Ref<UITableView> table = page.table();
    for (const Ref<PSTableCell>& cell : rowCells(page)) {
        const Ref<PSSpecifier> specifier = cell->specifier();
        if (!specifier || specifier->cellType() == PSGroupCell || specifier->name() != title) continue;
        // Scrolled so that the whole row is on screen, as a person would before tapping it.
        const CGRect row = cell->frame(), visible = table->bounds();
        // The table scrolls only when part of the row lies outside the visible bounds; a fully
        // visible row leaves the offset alone.
        if (row.origin.y < visible.origin.y || CGRectGetMaxY(row) > CGRectGetMaxY(visible)) {
            // Centres the row within the content offset limits. A 44-point row at y 900 in a
            // 600-point view wants an offset of 922 − 300 = 622, lowered to the maximum offset
            // when 622 lies past it.
            const double top = std::clamp(CGRectGetMidY(row) - visible.size.height / 2,
                                          table->minimumContentOffset().y, table->maximumContentOffset().y);
            table->setContentOffset({table->contentOffset().x, top});
        }
        return *cell;
    }
    throw SettingsError("no row titled " + quoteInput(title) + " on the page " + quoteInput(page.navigationItem()->title()));
}

void SettingsUser::tap(const UIView& view, const std::string& what) {
    // A view outside any window has no place on screen to press.
    if (!view.window()) throw SettingsError(what + " is not on screen");
    const bool down = touchscreen_.touchDown(touchscreen_.centerOnScreen(view));
    const Ref<UIView> touched = down ? touchscreen_.touchedView() : nullptr;
    // The hit view must be the target or lie inside it; anything else in front of the target
    // counts as covering it. The touch is cancelled before the throw, so no finger stays down for
    // the next step.
    if (!touched || (touched.get() != &view && !touched->isDescendantOfView(&view))) {
        touchscreen_.touchCancel();
        throw SettingsError(what + " is covered");
    }
    // The finger is held for a tap's duration before it lifts.
    device_.advance(platform::Touchscreen::kTapDuration);
    touchscreen_.touchUp();
    // Runs until idle so that what the tap starts, such as a page push or a save, is over before
    // the next check or step.
    device_.runUntilIdle();
}

void SettingsUser::openPanel(const std::string& label) {
    const Ref<SpringBoard> board = springboard::springBoardApplication(device_);
    if (!board) throw SettingsError("SpringBoard is not running");
    // A refused launch is reported as the application not being installed.
    if (!board->launchApplicationWithIdentifierSuspended(std::string(kSettingsBundleIdentifier), false))
        throw SettingsError("the Settings application is not installed");
    device_.runUntilIdle();
    // Pops without animation, so the panel's entry is looked for on the root list whatever page a
    // previous step left on top.
    navigation().popToRootViewControllerAnimated(false);
    tapRow(label);
}

void SettingsUser::tapRow(const std::string& title) {
    auto& cell = static_cast<PSTableCell&>(rowCell(title));
    const Ref<PSSpecifier> specifier = cell.specifier();
    // A switch saves its turned value, as the framework turns it.
    std::optional<platform::PreferenceValue> turned;
    if (specifier->cellType() == PSSwitchCell) {
        // The value is read before the tap. An absent value counts as off, so the value expected
        // after the tap is true.
        const auto current = topPage().readPreferenceValue(specifier);
        turned = !(current && platform::boolValueOf(*current));
    }
    tap(cell, "the row " + quoteInput(title));
    // Only a switch has a value to check here; other rows, such as links and buttons, save nothing
    // through this tap.
    if (turned) expectSaved(*specifier, *turned, title);
}

void SettingsUser::setValue(const std::string& title, const std::string& value) {
    auto& cell = static_cast<PSTableCell&>(rowCell(title));
    const Ref<PSSpecifier> specifier = cell.specifier();
    PSListController& page = topPage();
    platform::PreferenceValue saved;
    if (specifier->cellType() == PSSliderCell) {
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // The whole word must be read as a number and the result must be finite, so "inf", "nan",
        // "3x" and the empty word are refused.
        if (value.empty() || *end != '\0' || !std::isfinite(number))
            throw SettingsValueError("the slider " + quoteInput(title) + " takes a finite number, not " +
                                     quoteInput(value));
        saved = sliderValue(*specifier, number);
    } else if (specifier->cellType() == PSEditTextCell) {
        saved = value;
    } else if (specifier->cellType() == PSSwitchCell) {
        if (value != "YES" && value != "NO")
            throw SettingsValueError("the switch " + quoteInput(title) + " takes YES or NO, not " + quoteInput(value));
        // A switch is turned as a person would: tapped when it shows the other value.
        if (cell.valueText() != value) tap(cell, "the row " + quoteInput(title));
        // Runs until idle even when no tap was made, so expectSaved reads a settled file.
        device_.runUntilIdle();
        expectSaved(*specifier, value == "YES", title);
        return;
    } else {
        throw SettingsError("the row " + quoteInput(title) + " is neither a slider, a text field nor a switch");
    }
    // Sliders and text fields are written through the page's setter instead of through a touch,
    // and the file is checked afterwards.
    page.setPreferenceValueSpecifier(saved, specifier);
    device_.runUntilIdle();
    expectSaved(*specifier, saved, title);
}

void SettingsUser::expectSaved(const PSSpecifier& row, const platform::PreferenceValue& value,
                               const std::string& title) const {
    // A row that names no domain and key is never checked. For any other row, an absent file value
    // never equals the expected one, so it fails.
    if (keepsValue(row) && storedValue(device_, row) != value)
        throw SettingsError("the Settings application could not save " + quoteInput(title));
}

void SettingsUser::choose(const std::string& listTitle, const std::string& choiceTitle) {
    tapRow(listTitle);
    const Ref<PSSpecifier> choice = topPage().specifier();
    // Fewer than two pages, or a top page whose specifier is not the list row, means the tap
    // pushed no page of choices for this list.
    if (navigation().viewControllers().size() < 2 || choice == nullptr || choice->name() != listTitle)
        throw SettingsError("the row " + quoteInput(listTitle) + " opens no choice");
    try {
        tapRow(choiceTitle);
    } catch (const SettingsError&) {
        goBack();
        throw;
    }
    goBack();
    const auto& titles = choice->titles();
    // The position of the chosen title among the list's titles; the value at the same position is
    // what the file should hold.
    const auto index = static_cast<std::size_t>(std::find(titles.begin(), titles.end(), choiceTitle) - titles.begin());
    if (index < choice->values().size()) expectSaved(*choice, choice->values()[index], listTitle);
}

void SettingsUser::goBack() {
    const Ref<UINavigationBar> bar = navigation().navigationBar();
    // No back title means the root page is on top, which has no back button to press.
    if (!navigation().backTitle())
        throw SettingsError("the page " + quoteInput(topPage().navigationItem()->title()) + " has no way back");
    tap(*bar->backButton(), "the back button");
}

void SettingsUser::tapRightButton() {
    // Finding the item first gives a clear message for a page without the button, before the bar's
    // view is pressed.
    if (!topPage().navigationItem()->rightBarButtonItem())
        throw SettingsError("the page " + quoteInput(topPage().navigationItem()->title()) + " has no button on the right");
    tap(*navigation().navigationBar()->rightButton(), "the navigation bar's right button");
}

void SettingsUser::tapAlertAction(const std::string& title) {
    UIAlertController* alert = showingAlert();
    if (!alert) throw SettingsError("no alert is showing");
    // Only the alert view's direct subviews are searched, and the first action view with that
    // title is tapped.
    for (const Ref<UIView>& subview : alert->view()->subviews())
        if (auto* button = dynamic_cast<UIAlertActionView*>(subview.get()); button && button->action()->title() == title)
            return tap(*button, "the alert's action " + quoteInput(title));
    throw SettingsError("the alert " + quoteInput(alert->title()) + " has no action " + quoteInput(title));
}

void SettingsUser::typeText(const std::string& text) {
    const Ref<UITextView> textView = firstResponderTextView(UIApplication::keyWindow(settingsProcess()));
    if (!textView) throw SettingsError("no text view has the keyboard");
    // The text goes in through insertText, with no touches; the text view must already hold the
    // keyboard.
    textView->insertText(text);
    device_.runUntilIdle();
}

std::optional<SettingsScreen> SettingsScreenReader::screen() const {
    // Returns none only when the process is absent. Once Settings runs, navigation() and topPage()
    // still throw when it shows no page.
    if (!device_.applicationProcess(kSettingsBundleIdentifier)) return std::nullopt;
    UINavigationController& nav = navigation();
    PSListController& page = topPage();
    SettingsScreen screen;
    screen.page.title = page.navigationItem()->title();
    screen.page.backTitle = nav.backTitle();
    if (const Ref<UIBarButtonItem> right = page.navigationItem()->rightBarButtonItem())
        screen.page.rightButton = right->title();
    for (const Ref<PSTableCell>& cell : rowCells(page))
        if (const Ref<PSSpecifier> specifier = cell->specifier())
            screen.page.rows.push_back({specifier->name(), kindOf(*specifier), cell->valueText(),
                                        specifier->cellType() == PSGroupCell ? specifier->propertyString("footerText")
                                                                             : std::nullopt});
    if (UIAlertController* alert = showingAlert()) {
        SettingsAlert shown{alert->title(), alert->message(), {}, std::nullopt};
        for (const Ref<UIAlertAction>& action : alert->actions()) shown.actions.push_back(action->title());
        // The first text view in the alert's view tree supplies the text; an alert without one
        // leaves it empty.
        if (const Ref<UITextView> textView = textViewIn(alert->view())) shown.text = textView->text();
        screen.alert = std::move(shown);
    }
    return screen;
}

}  // namespace sim
