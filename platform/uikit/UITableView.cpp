/*
 * Shows a single-section table whose rows are all built at once. reloadData asks the data source
 * for a row count and a cell per row, then stacks the rows from the top using the delegate's
 * heights. It adds the cells as subviews and sets the content size. Lookups by index path or point
 * go through rows_, and anything outside section 0 or the row range yields nothing. A tap
 * recogniser added when the view awakes sends _selectTappedRow:, which selects the row under the
 * tap and tells the delegate.
 */
#include "uikit/UITableView.h"

#include "runtime/Message.h"
#include "runtime/Process.h"
#include "uikit/UIGestureRecognizer.h"

namespace {

constexpr platform::Message<UITableView, void(Ref<UIGestureRecognizer>)> kSelectTappedRow{
    "_selectTappedRow:"};

}  // namespace

// By default every row gets the table's rowHeight.
double UITableViewDelegate::tableViewHeightForRowAtIndexPath(const Ref<UITableView>& tableView, NSIndexPath) {
    return tableView->rowHeight();
}

void UITableView::registerMethods(platform::ObjCClass& cls) {
    kSelectTappedRow.define(cls, [](UITableView& table, const Ref<UIGestureRecognizer>& tap) {
        // A message without a recogniser is ignored.
        if (tap) table.selectTappedRow(*tap);
    });
}

void UITableView::awakeInProcess() {
    UIScrollView::awakeInProcess();
    addGestureRecognizer(
        process().make<UITapGestureRecognizer>(ref<NSObject>(), std::string(kSelectTappedRow.selector)));
}

void UITableView::reloadData() {
    // Old cells leave the view before their rows are dropped. The selection is cleared because its
    // index may not exist after the reload.
    for (const Row& row : rows_)
        if (row.cell) row.cell->removeFromSuperview();
    rows_.clear();
    selectedRow_.reset();
    const Ref<UITableView> self = ref<UITableView>();
    const Ref<UITableViewDataSource> source = dataSource();
    // Without a data source the count is zero, so the loop never calls through a null source.
    const std::int64_t count = source ? source->tableViewNumberOfRowsInSection(self, 0) : 0;
    const Ref<UITableViewDelegate> delegate = tableDelegate();
    double y = 0;
    for (std::int64_t index = 0; index < count; ++index) {
        const NSIndexPath indexPath{0, index};
        const double height =
            delegate ? delegate->tableViewHeightForRowAtIndexPath(self, indexPath) : rowHeight_;
        Row row{CGRectMake(0, y, bounds().size.width, height),
                source->tableViewCellForRowAtIndexPath(self, indexPath)};
        // A row without a cell keeps its rect and its share of the height but shows nothing.
        if (row.cell) {
            placeCell(row);
            addSubview(row.cell);
        }
        rows_.push_back(std::move(row));
        y += height;
    }
    // Example: three rows of 44 give a content height of 132.
    setContentSize({bounds().size.width, y});
}

std::int64_t UITableView::numberOfRowsInSection(std::int64_t section) const {
    return section == 0 ? static_cast<std::int64_t>(rows_.size()) : 0;
}

const UITableView::Row* UITableView::row(NSIndexPath indexPath) const {
    if (indexPath.section != 0 || indexPath.row() < 0 ||
        indexPath.row() >= static_cast<std::int64_t>(rows_.size()))
        return nullptr;
    return &rows_[static_cast<std::size_t>(indexPath.row())];
}

CGRect UITableView::rectForRowAtIndexPath(NSIndexPath indexPath) const {
    const Row* found = row(indexPath);
    return found ? found->rect : CGRect{};
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) const {
    // A linear scan that returns the first row whose rect contains the point.
    for (std::size_t index = 0; index < rows_.size(); ++index)
        if (CGRectContainsPoint(rows_[index].rect, point))
            return NSIndexPath{0, static_cast<std::int64_t>(index)};
    return std::nullopt;
}

Ref<UITableViewCell> UITableView::cellForRowAtIndexPath(NSIndexPath indexPath) const {
    const Row* found = row(indexPath);
    return found ? found->cell : nullptr;
}

Ref<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string&) const {
    // Always returns nothing, so each row gets a cell from the data source.
    return nullptr;
}

void UITableView::selectRowAtIndexPathAnimatedScrollPosition(std::optional<NSIndexPath> indexPath, bool,
                                                             std::int64_t) {
    // The previous row is deselected first, even when the same row is chosen again.
    if (selectedRow_)
        if (const Row* previous = row(*selectedRow_); previous && previous->cell)
            previous->cell->setSelected(false);
    const Row* chosen = indexPath ? row(*indexPath) : nullptr;
    // An index path outside the rows clears the selection.
    selectedRow_ = chosen ? indexPath : std::nullopt;
    if (chosen && chosen->cell) chosen->cell->setSelected(true);
}

void UITableView::layoutSubviews() {
    for (Row& row : rows_) {
        // Only widths follow the bounds; heights and y positions stay as reloadData set them.
        row.rect.size.width = bounds().size.width;
        if (row.cell) placeCell(row);
    }
    setContentSize({bounds().size.width, contentSize().height});
}

// Through bounds and centre, so that an enlarged cell keeps its transform.
void UITableView::placeCell(const Row& row) const {
    row.cell->setBounds({{0, 0}, row.rect.size});
    row.cell->setCenter({CGRectGetMidX(row.rect), CGRectGetMidY(row.rect)});
}

void UITableView::selectTappedRow(const UIGestureRecognizer& tap) {
    // A tap outside every row, such as below the last one, selects nothing and does not tell the
    // delegate.
    const auto indexPath = indexPathForRowAtPoint(tap.locationInView(this));
    if (!indexPath) return;
    selectRowAtIndexPathAnimatedScrollPosition(indexPath, false, UITableViewScrollPositionNone);
    if (const Ref<UITableViewDelegate> delegate = tableDelegate())
        delegate->tableViewDidSelectRowAtIndexPath(ref<UITableView>(), *indexPath);
}
