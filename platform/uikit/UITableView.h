// Table views: a scroll view of rows in one section. Reloading asks the data source for the
// rows and their cells and the delegate for their heights; the cells become the table's
// subviews, stacked top to bottom in its content and as wide as the table. The list is never
// long, so every loaded row counts as on screen and no cell is recycled. A tap on a row
// selects it and tells the delegate.
#pragma once

#include "uikit/NSIndexPath.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableViewCell.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class UIGestureRecognizer;
class UITableView;

enum UITableViewStyle : std::int64_t { UITableViewStylePlain = 0, UITableViewStyleGrouped = 1 };

enum UITableViewScrollPosition : std::int64_t {
    UITableViewScrollPositionNone = 0,
    UITableViewScrollPositionTop = 1,
    UITableViewScrollPositionMiddle = 2,
    UITableViewScrollPositionBottom = 3,
};

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual std::int64_t tableViewNumberOfRowsInSection(const Ref<UITableView>&, std::int64_t section) = 0;
    // None leaves the row empty.
    virtual Ref<UITableViewCell> tableViewCellForRowAtIndexPath(const Ref<UITableView>&,
                                                                NSIndexPath indexPath) = 0;
};

class UITableViewDelegate : public virtual UIScrollViewDelegate {
public:
    // Without an answer of its own, every row is the table's rowHeight.
    virtual double tableViewHeightForRowAtIndexPath(const Ref<UITableView>& tableView, NSIndexPath);
    virtual void tableViewDidSelectRowAtIndexPath(const Ref<UITableView>&, NSIndexPath) {}
};

class UITableView : public UIScrollView {
public:
    static constexpr const char* className = "UITableView";
    using Super = UIScrollView;

    static constexpr double kDefaultRowHeight = 44;

    static void registerMethods(platform::ObjCClass& cls);

    UITableView(CGRect frame, std::int64_t style) : UIScrollView(frame), style_(style) {}

    std::int64_t style() const { return style_; }

    // The delegate is also the scroll view's delegate; neither is retained.
    void setTableDelegate(const Ref<UITableViewDelegate>& delegate) {
        tableDelegate_ = delegate;
        setDelegate(delegate);
    }
    Ref<UITableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
    void setDataSource(const Ref<UITableViewDataSource>& source) { dataSource_ = source; }
    Ref<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }

    // Rows are drawn without separators, so their colour changes nothing.
    void setSeparatorColor(const Ref<UIColor>&) {}
    double rowHeight() const { return rowHeight_; }

    // Drops every row and its cell and the selection, then loads the rows afresh: the count,
    // then for each row its height and its cell.
    void reloadData();
    std::int64_t numberOfRowsInSection(std::int64_t section) const;
    // The row's rectangle in the table's content; zero for a row the table does not have.
    CGRect rectForRowAtIndexPath(NSIndexPath indexPath) const;
    // The row whose rectangle holds a point of the table's coordinates; none off the rows.
    std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point) const;
    // The row's cell; none for a row the table does not have.
    Ref<UITableViewCell> cellForRowAtIndexPath(NSIndexPath indexPath) const;
    // Rows are never recycled: always none.
    Ref<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier) const;

    // Selects a row (none clears the selection) without telling the delegate. The table
    // keeps its content offset whatever the scroll position: its rows are all on screen.
    void selectRowAtIndexPathAnimatedScrollPosition(std::optional<NSIndexPath> indexPath, bool animated,
                                                    std::int64_t scrollPosition);
    std::optional<NSIndexPath> indexPathForSelectedRow() const { return selectedRow_; }

protected:
    void awakeInProcess() override;
    // Cells follow the table's width.
    void layoutSubviews() override;

private:
    struct Row {
        CGRect rect;
        Ref<UITableViewCell> cell;
    };

    const Row* row(NSIndexPath indexPath) const;
    void placeCell(const Row& row) const;
    // The tap recogniser's action: selects the row under the finger and tells the delegate.
    void selectTappedRow(const UIGestureRecognizer& tap);

    std::int64_t style_;
    WeakRef<UITableViewDelegate> tableDelegate_;
    WeakRef<UITableViewDataSource> dataSource_;
    double rowHeight_ = kDefaultRowHeight;
    std::vector<Row> rows_;
    std::optional<NSIndexPath> selectedRow_;
};
