/*
 * Runs a settings page: it loads a bundle's specifier list into specifiers, serves them to a
 * grouped table as a single section, reads and writes each row's preference through its domain and
 * key, and pushes subpages when rows are tapped. viewWillAppear builds the rows on the first
 * appearance and only reloads them afterwards, and the table then calls back the data source
 * methods, which map each row index onto `_specifiers`. A tap goes through performSpecifier, which
 * sends a button's action, flips a switch through setPreferenceValueSpecifier, or opens the page
 * that controllerForSpecifier picks. A choice's values and titles come from the entry's arrays,
 * from its target's data source selectors, or from the installed applications.
 */
#include "preferences/PSListController.h"

#include "foundation/DeviceFiles.h"
#include "preferences/ALApplicationListController.h"
#include "preferences/ApplicationList.h"
#include "preferences/PSListItemsController.h"
#include "preferences/PSSpecifier.h"
#include "preferences/PSTableCell.h"
#include "preferences/PreferenceBundle.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "runtime/SendSuper.h"
#include "uikit/TargetAction.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"

#include <utility>

namespace {

using platform::PlistDictionary;
using platform::PlistDictionaryView;

// A missing or non-array node gives an empty list. Items that are not strings are dropped, so the
// result can be shorter than the array.
std::vector<std::string> stringsIn(plist_t array) {
    std::vector<std::string> strings;
    if (!array || plist_get_node_type(array) != PLIST_ARRAY) return strings;
    for (uint32_t i = 0; i < plist_array_get_size(array); ++i)
        if (auto text = platform::stringOf(plist_array_get_item(array, i))) strings.push_back(std::move(*text));
    return strings;
}

// A choice's titles or values from its target, by the selector the list names.
std::vector<std::string> listFromDataSource(platform::Process& process, NSObject& target, const std::string& selector) {
    // A target that does not answer the selector, a nil answer, and a failed send each give an
    // empty list. A failed send is also logged at level 3, so the page still loads with an empty
    // choice.
    if (!target.respondsToSelector(selector)) return {};
    try {
        return platform::sendMessage<std::optional<std::vector<std::string>>>(target, selector).value_or(
            std::vector<std::string>{});
    } catch (const platform::MessageError& error) {
        process.device().log().write(3, std::string("Preferences: ") + error.what());
        return {};
    }
}

std::vector<std::string> choiceList(platform::Process& process, const PlistDictionary& entry, NSObject* target,
                                    const char* listKey, const char* dataSourceKey) {
    // A data source selector takes precedence over the literal array, but only when there is a
    // target. Without a target, the entry's literal list is used even if a selector is named.
    if (auto selector = entry.stringValue(dataSourceKey); selector && target)
        return listFromDataSource(process, *target, *selector);
    return stringsIn(plist_dict_get_item(entry.node(), listKey));
}

// A missing "detail" compares unequal to the class name, so such entries do not open the
// application list.
bool opensApplicationList(const PlistDictionaryView& entry) {
    return entry.stringValue("detail") == ALApplicationListController::className;
}

// The installed applications as a choice: their names offered for their bundle identifiers.
void offerApplications(platform::Process& process, PSSpecifier& choice) {
    // Values and titles are filled in the same sorted order, so each bundle identifier stays
    // paired with its own display name.
    std::vector<std::string> values, titles;
    for (const platform::ListedApplication& application : platform::installedApplications(process)) {
        values.push_back(application.bundleIdentifier);
        titles.push_back(application.displayName);
    }
    choice.setValuesTitles(std::move(values), std::move(titles));
}

}  // namespace

void PSListController::registerMethods(platform::ObjCClass& cls) {
    // Rows are loaded on the first appearance and only refreshed afterwards. Either way this
    // happens before the superclass's appearance work runs.
    UIViewController::kViewWillAppear.define(cls, [](UIViewController& controller, bool animated) {
        auto& self = dynamic_cast<PSListController&>(controller);
        if (self.rowsLoaded_) self.reload();
        else self.reloadSpecifiers();
        platform::sendSuper<UIViewController>(UIViewController::kViewWillAppear, controller, animated);
    });
}

void PSListController::loadView() {
    // The table starts at the screen's bounds and then follows its parent's size through the
    // autoresizing mask.
    table_ = process().make<UITableView>(UIScreen::mainScreen(process())->bounds(), UITableViewStyleGrouped);
    table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    table_->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(process(), 0.94, 0.94, 0.96, 1));
    // The page serves as both data source and delegate for its own table.
    const Ref<PSListController> self = ref<PSListController>();
    table_->setDataSource(self);
    table_->setTableDelegate(self);
    setView(table_);
}

std::vector<Ref<PSSpecifier>> PSListController::loadSpecifiersFromPlistNameTarget(const std::string& name,
                                                                                  const Ref<NSObject>& target) {
    std::vector<Ref<PSSpecifier>> loaded;
    // A page with no bundle has no path to read from.
    if (!bundle_) return loaded;
    // For name "Root" the path is "<bundlePath>/Root.plist".
    auto list = platform::dictionaryWithContentsOfFile(process(), bundle_->bundlePath() + "/" + name + ".plist");
    if (!list) return loaded;
    // The title is set even when the list turns out to have no usable "items".
    if (auto title = list->stringValue("title")) navigationItem()->setTitle(*title);
    plist_t items = plist_dict_get_item(list->node(), "items");
    if (!items || plist_get_node_type(items) != PLIST_ARRAY) return loaded;
    for (uint32_t i = 0; i < plist_array_get_size(items); ++i) {
        plist_t item = plist_array_get_item(items, i);
        if (plist_get_node_type(item) != PLIST_DICT) continue;
        // The entry is copied, so the specifier's properties stay valid after `list` is released
        // at return.
        PlistDictionary entry = platform::copyOfDictionary(platform::PlistDictionaryView(item));
        // A missing or unknown "cell" name makes the row static text.
        const std::int64_t cellType =
            cellTypeNamed(entry.stringValue("cell").value_or("")).value_or(PSStaticTextCell);
        const std::string label = entry.stringValue("label").value_or("");
        auto specifier = process().make<PSSpecifier>(label, cellType, entry);
        specifier->setTarget(target);
        // An application-list choice always offers the installed applications and ignores any
        // lists in the entry. Other choices take their values and titles separately, and
        // setValuesTitles trims them to matching pairs.
        if (cellType == PSLinkListCell && opensApplicationList(entry))
            offerApplications(process(), *specifier);
        else if (cellType == PSLinkListCell)
            specifier->setValuesTitles(choiceList(process(), entry, target.get(), "validValues", "valuesDataSource"),
                                       choiceList(process(), entry, target.get(), "validTitles", "titlesDataSource"));
        loaded.push_back(std::move(specifier));
    }
    return loaded;
}

void PSListController::reload() {
    // Before loadView has made the table there is nothing to reload.
    if (table_) table_->reloadData();
}

void PSListController::reloadSpecifiers() {
    // The main-thread check runs before any rows are touched.
    process().device().checkMainThread("reloadSpecifiers");
    // Clearing first lets overrides that build only into an empty list, such as the list-item and
    // application pages, build again. The returned vector is ignored, so specifiers() has to fill
    // `_specifiers` itself for any rows to appear.
    _specifiers.clear();
    specifiers();
    // Once this is set, later appearances only call reload.
    rowsLoaded_ = true;
    reload();
}

std::optional<platform::PreferenceValue> PSListController::readPreferenceValue(const Ref<PSSpecifier>& specifier) {
    if (!specifier) return std::nullopt;
    const auto domain = specifier->propertyString("defaults");
    const auto key = specifier->propertyString("key");
    // A stored value wins. When nothing is stored, or the specifier lacks a domain or key, the
    // value comes from the specifier's "default" property instead.
    if (domain && key)
        if (auto stored = platform::readPreference(process().device().files(), *domain, *key)) return stored;
    return platform::preferenceValueOf(plist_dict_get_item(specifier->properties().node(), "default"));
}

void PSListController::setPreferenceValueSpecifier(const platform::PreferenceValue& value,
                                                   const Ref<PSSpecifier>& specifier) {
    if (!specifier) return;
    const auto domain = specifier->propertyString("defaults");
    const auto key = specifier->propertyString("key");
    // Without both a domain and a key nothing is written, no notification is posted and the table
    // is not reloaded.
    if (!domain || !key) return;
    platform::setPreference(process().device().files(), *domain, *key, value);
    // The notification goes out after the write, so listeners that read the domain see the new
    // value.
    if (auto notification = specifier->propertyString("PostNotification"))
        process().device().darwin().postNotification(*notification);
    // The whole table reloads, so every row bound to the same key also shows the new value.
    reload();
}

Ref<UINavigationController> PSListController::navigationController() const {
    // The result is none unless the parent is itself a navigation controller.
    return std::dynamic_pointer_cast<UINavigationController>(parentViewController());
}

Ref<PSTableCell> PSListController::cellForRow(std::size_t row) const {
    if (!table_) return nullptr;
    // Rows are addressed in section 0, the only section the data source fills.
    return std::dynamic_pointer_cast<PSTableCell>(
        table_->cellForRowAtIndexPath(NSIndexPath{0, static_cast<std::int64_t>(row)}));
}

std::int64_t PSListController::tableViewNumberOfRowsInSection(const Ref<UITableView>&, std::int64_t section) {
    // Every specifier is a row of section 0, and any other section is empty.
    return section == 0 ? static_cast<std::int64_t>(_specifiers.size()) : 0;
}

Ref<UITableViewCell> PSListController::tableViewCellForRowAtIndexPath(const Ref<UITableView>&, NSIndexPath indexPath) {
    // Out-of-range rows get no cell.
    if (indexPath.row() < 0 || indexPath.row() >= static_cast<std::int64_t>(_specifiers.size())) return nullptr;
    const Ref<PSSpecifier>& specifier = _specifiers[static_cast<std::size_t>(indexPath.row())];
    Ref<PSTableCell> cell = cellForSpecifier(specifier);
    if (!cell) return nullptr;
    // Each new cell receives the current value and footer, so reload is enough to refresh what
    // rows show.
    cell->setValue(readPreferenceValue(specifier));
    cell->setFooterText(footerBelowRow(static_cast<std::size_t>(indexPath.row())));
    return cell;
}

double PSListController::tableViewHeightForRowAtIndexPath(const Ref<UITableView>&, NSIndexPath indexPath) {
    if (indexPath.row() < 0 || indexPath.row() >= static_cast<std::int64_t>(_specifiers.size()))
        return PSTableCell::kRowHeight;
    const auto row = static_cast<std::size_t>(indexPath.row());
    const Ref<PSSpecifier>& specifier = _specifiers[row];
    // A positive "height" property overrides the default height, and zero or less falls back to
    // the group or row height. The last row of a group also gains its footer's height at the
    // table's width, or at width 0 before the table exists.
    double height = specifier->properties().doubleValue("height");
    if (height <= 0) height = specifier->cellType() == PSGroupCell ? PSTableCell::kGroupHeight : PSTableCell::kRowHeight;
    if (const auto footer = footerBelowRow(row))
        height += PSTableCell::footerHeight(*footer, table_ ? table_->bounds().size.width : 0);
    return height;
}

std::optional<std::string> PSListController::footerBelowRow(std::size_t row) const {
    // A row ends its group when it is the last row or the next row is a group. The loop then walks
    // back from the row itself to the nearest group. With [G0, A, B, G1, C]: B finds G0's footer,
    // A gets none because B follows it, and C finds G1's. An empty group G followed by another
    // group returns its own footer. Rows before any group get none.
    if (row + 1 < _specifiers.size() && _specifiers[row + 1]->cellType() != PSGroupCell) return std::nullopt;
    for (std::size_t at = row + 1; at-- > 0;)
        if (_specifiers[at]->cellType() == PSGroupCell) return _specifiers[at]->propertyString("footerText");
    return std::nullopt;
}

void PSListController::tableViewDidSelectRowAtIndexPath(const Ref<UITableView>& tableView, NSIndexPath indexPath) {
    // Selecting nil clears the highlight of the tapped row.
    tableView->selectRowAtIndexPathAnimatedScrollPosition(std::nullopt, true, UITableViewScrollPositionNone);
    if (indexPath.row() < 0 || indexPath.row() >= static_cast<std::int64_t>(_specifiers.size())) return;
    // The row's work may rebuild the rows: it keeps its specifier.
    const Ref<PSSpecifier> specifier = _specifiers[static_cast<std::size_t>(indexPath.row())];
    performSpecifier(specifier);
}

Ref<PSTableCell> PSListController::cellForSpecifier(const Ref<PSSpecifier>& specifier) {
    // Group rows use the default style, and every other row uses Value1 so that its value shows on
    // the right.
    const std::int64_t style =
        specifier->cellType() == PSGroupCell ? UITableViewCellStyleDefault : UITableViewCellStyleValue1;
    // Cells are reused by cell type name, and unknown types share "PSTableCell".
    const std::string reuseIdentifier = cellTypeName(specifier->cellType());
    // A bundle's "cellClass" is used only when the bundle actually makes that cell; otherwise the
    // framework's PSTableCell is built.
    if (auto cellClass = specifier->propertyString("cellClass"); cellClass && bundle_)
        if (auto cell = bundle_->makeCell(*cellClass, style, reuseIdentifier, specifier)) return cell;
    return process()
        .make<PSTableCell>(style, reuseIdentifier)
        ->initWithStyleReuseIdentifierSpecifier(style, reuseIdentifier, specifier);
}

void PSListController::performSpecifier(const Ref<PSSpecifier>& specifier) {
    switch (specifier->cellType()) {
    case PSButtonCell:
        // The target is held weakly, so once it is gone the tap does nothing. A missing "action"
        // is sent as an empty selector.
        if (const Ref<NSObject> target = specifier->target())
            platform::sendActionToTarget(*target, specifier->propertyString("action").value_or(""), specifier);
        break;
    case PSSwitchCell: {
        const auto current = readPreferenceValue(specifier);
        // A switch with no value, or a false one, becomes YES, and a true one becomes NO. With
        // nothing stored and no "default", the first tap writes YES.
        setPreferenceValueSpecifier(!(current && platform::boolValueOf(*current)), specifier);
        break;
    }
    case PSLinkCell:
    // Links and choices open pages; taps on other cell types do nothing.
    case PSLinkListCell: openPage(specifier); break;
    default: break;
    }
}

Ref<PSListController> PSListController::controllerForSpecifier(const Ref<PSSpecifier>& specifier) {
    // The application-list check comes first, so a choice whose "detail" names it opens the
    // application list rather than the plain list of items. A link with no "detail", or a page
    // with no bundle, yields no page.
    if (opensApplicationList(specifier->properties())) return process().make<ALApplicationListController>();
    if (specifier->cellType() == PSLinkListCell) return process().make<PSListItemsController>();
    const auto detail = specifier->propertyString("detail");
    if (!detail || !bundle_) return nullptr;
    return bundle_->makeListController(*detail);
}

void PSListController::openPage(const Ref<PSSpecifier>& specifier) {
    const Ref<UINavigationController> navigation = navigationController();
    const Ref<PSListController> page = controllerForSpecifier(specifier);
    // Nothing is pushed when either the navigation controller or the page is missing.
    if (!navigation || !page) return;
    // A page without a bundle of its own takes this one's, so its own "cellClass" and "detail"
    // lookups still work.
    if (!page->bundle()) page->setBundle(bundle_);
    page->setSpecifier(specifier);
    // The parent link is weak. The list-item pages read and write the choice's value through it.
    page->setParentController(ref<PSListController>());
    // The specifier's name serves as the title until a loaded specifier list's "title" replaces
    // it.
    page->navigationItem()->setTitle(specifier->name());
    navigation->pushViewControllerAnimated(page, true);
}
