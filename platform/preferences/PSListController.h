// The preference framework's list controller: a settings page. Its rows are its specifiers,
// shown as a grouped table, one cell per specifier; a group specifier heads the rows after
// it, and its "footerText" stands below the last of them. The page reads each row's value
// from the preference domain the specifier names ("defaults", "key", else its "default") and
// writes the domain's file whole when the user changes it, posting the specifier's
// "PostNotification" afterwards. A tap on a row works it: a button sends its action to its
// target, a switch turns, a link opens its page below the navigation bar, a choice opens the
// list of its titles; a link or choice whose "detail" is ALApplicationListController opens
// the installed applications.
#pragma once

#include "preferences/PreferenceFiles.h"
#include "runtime/Message.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <optional>
#include <string>
#include <vector>

class PSSpecifier;
class PSTableCell;
class UINavigationController;

namespace platform {
class PreferenceBundle;
}

class PSListController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr const char* className = "PSListController";
    using Super = UIViewController;

    // viewWillAppear: of the framework: the rows are loaded at the first appearance and show
    // their current values at every later one, before the inherited appearance work.
    static void registerMethods(platform::ObjCClass& cls);

    // The page's rows. The framework asks for them at the page's first appearance and at
    // reloadSpecifiers; this class's own answer is `_specifiers` as it stands.
    virtual std::vector<Ref<PSSpecifier>> specifiers() { return _specifiers; }
    // loadSpecifiersFromPlistName:target: — the specifier list "<name>.plist" of the page's
    // bundle, each specifier going to `target`; the list's "title" becomes the page's title.
    // Empty when the page has no bundle or the list is missing or unreadable.
    std::vector<Ref<PSSpecifier>> loadSpecifiersFromPlistNameTarget(const std::string& name,
                                                                    const Ref<NSObject>& target);
    // Every row shows its current value again.
    void reload();
    // The rows are asked for afresh (specifiers) and rebuilt.
    void reloadSpecifiers();

    // readPreferenceValue: and setPreferenceValue:specifier:.
    virtual std::optional<platform::PreferenceValue> readPreferenceValue(const Ref<PSSpecifier>& specifier);
    void setPreferenceValueSpecifier(const platform::PreferenceValue& value, const Ref<PSSpecifier>& specifier);

    // The bundle the page comes from (none for the framework's own pages); the specifier that
    // opened it and the page it was opened from.
    platform::PreferenceBundle* bundle() const { return bundle_; }
    void setBundle(platform::PreferenceBundle* bundle) { bundle_ = bundle; }
    Ref<PSSpecifier> specifier() const { return specifier_; }
    void setSpecifier(const Ref<PSSpecifier>& specifier) { specifier_ = specifier; }
    Ref<PSListController> parentController() const { return parentController_.lock(); }
    void setParentController(const Ref<PSListController>& parent) { parentController_ = parent; }

    Ref<UITableView> table() const { return table_; }
    Ref<UINavigationController> navigationController() const;
    // The specifiers as the page shows them now; the cell of a row.
    const std::vector<Ref<PSSpecifier>>& shownSpecifiers() const { return _specifiers; }
    Ref<PSTableCell> cellForRow(std::size_t row) const;

    // The table's data source and delegate.
    std::int64_t tableViewNumberOfRowsInSection(const Ref<UITableView>&, std::int64_t section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(const Ref<UITableView>&, NSIndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(const Ref<UITableView>&, NSIndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const Ref<UITableView>& tableView, NSIndexPath indexPath) override;

protected:
    // The grouped table over the page.
    void loadView() override;
    // What a tap on the row does.
    virtual void performSpecifier(const Ref<PSSpecifier>& specifier);
    // The page a link opens: the framework's application list when its "detail" names it,
    // else its "detail" class from this page's bundle, or the framework's list of choices for
    // a choice; none when there is no such class.
    virtual Ref<PSListController> controllerForSpecifier(const Ref<PSSpecifier>& specifier);

    std::vector<Ref<PSSpecifier>> _specifiers;

private:
    Ref<PSTableCell> cellForSpecifier(const Ref<PSSpecifier>& specifier);
    // The footer of the group that the row ends (the row itself when the group has no
    // other); none when another row of the group follows or the group has no footer.
    std::optional<std::string> footerBelowRow(std::size_t row) const;
    void openPage(const Ref<PSSpecifier>& specifier);

    Ref<UITableView> table_;
    platform::PreferenceBundle* bundle_ = nullptr;
    Ref<PSSpecifier> specifier_;
    WeakRef<PSListController> parentController_;
    bool rowsLoaded_ = false;
};
