// Table views: rows loaded from the data source and the delegate, stacked in the content,
// found by point, selected by the caller or by a tap.
#include "platform/touch/TouchFixture.h"

#include "uikit/UITableView.h"

#include <optional>
#include <string>
#include <vector>

namespace touch_testing {
namespace {

// One section of rows with the given heights; each cell is asked for and counted.
class RowSource : public UITableViewDataSource, public UITableViewDelegate {
public:
    // heights sets both the row count and each row's height, so changing it before reloadData
    // reshapes the table.
    explicit RowSource(std::vector<double> heights) : heights(std::move(heights)) {}

    std::int64_t tableViewNumberOfRowsInSection(const Ref<UITableView>&, std::int64_t) override {
        return static_cast<std::int64_t>(heights.size());
    }
    double tableViewHeightForRowAtIndexPath(const Ref<UITableView>&, NSIndexPath indexPath) override {
        // Each row's height is its entry in heights; the section argument is ignored because there
        // is only one.
        return heights[static_cast<std::size_t>(indexPath.row())];
    }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(const Ref<UITableView>& table, NSIndexPath) override {
        // Counts every cell built, which lets the reload test tell freshly built cells from kept
        // ones.
        ++cellsBuilt;
        return table->process().make<UITableViewCell>(UITableViewCellStyleDefault, "Row");
    }
    void tableViewDidSelectRowAtIndexPath(const Ref<UITableView>&, NSIndexPath indexPath) override {
        append(trace, "select:" + std::to_string(indexPath.row()));
    }

    std::vector<double> heights;
    int cellsBuilt = 0;
    std::string trace;
};

class TableView : public TouchFixture {
protected:
    // Places the table at (100, 200) in a level-0 window, so a screen point minus that origin
    // gives a point in the unscrolled table.
    TableView() {
        table_ = springBoard().make<UITableView>(CGRectMake(100, 200, 150, 300), UITableViewStylePlain);
        table_->setDataSource(source_);
        table_->setTableDelegate(source_);
        makeWindow(0)->addSubview(table_);
        table_->reloadData();
    }

    Ref<UITableViewCell> cell(std::int64_t row) const { return table_->cellForRowAtIndexPath({0, row}); }
    std::optional<std::int64_t> rowAt(CGPoint point) const {
        const auto indexPath = table_->indexPathForRowAtPoint(point);
        // Turns a missing index path into nullopt so that cases compare rows directly.
        return indexPath ? std::optional(indexPath->row()) : std::nullopt;
    }

    // Heights 30, 50 and 20 stack the rows at y 0, 30 and 80, 100 tall in all.
    Ref<RowSource> source_ = std::make_shared<RowSource>(std::vector<double>{30, 50, 20});
    Ref<UITableView> table_;
};

TEST_F(TableView, ReloadStacksTheRowsTopToBottomAsWideAsTheTable) {
    ASSERT_EQ(table_->numberOfRowsInSection(0), 3);
    EXPECT_EQ(cell(0)->frame(), CGRectMake(0, 0, 150, 30));
    EXPECT_EQ(cell(1)->frame(), CGRectMake(0, 30, 150, 50));
    EXPECT_EQ(cell(2)->frame(), CGRectMake(0, 80, 150, 20));
    // The content is as wide as the table and as tall as the sum of the heights.
    EXPECT_EQ(table_->contentSize(), (CGSize{150, 100}));
    for (std::int64_t row = 0; row < 3; ++row) {
        EXPECT_EQ(cell(row)->superview(), table_);
        EXPECT_EQ(cell(row)->contentView()->frame(), cell(row)->bounds());
        EXPECT_EQ(cell(row)->reuseIdentifier(), "Row");
    }

    // A wider table widens its rows; an enlarged row keeps its transform about its centre.
    cell(1)->setTransform(CGAffineTransformMakeScale(2, 2));
    // Widening to 200 widens the bounds of the scaled row, and its centre becomes (200/2, 30 +
    // 50/2) = (100, 55). Its frame is not compared, since the scale enlarges it.
    table_->setFrame(CGRectMake(100, 200, 200, 300));
    EXPECT_EQ(cell(0)->frame(), CGRectMake(0, 0, 200, 30));
    EXPECT_EQ(cell(1)->bounds(), CGRectMake(0, 0, 200, 50));
    EXPECT_EQ(cell(1)->center(), (CGPoint{100, 55}));
    EXPECT_EQ(cell(1)->transform(), CGAffineTransformMakeScale(2, 2));
    EXPECT_EQ(cell(1)->contentView()->frame(), CGRectMake(0, 0, 200, 50));
    EXPECT_EQ(table_->rectForRowAtIndexPath({0, 1}), CGRectMake(0, 30, 200, 50));
}

TEST_F(TableView, APointFindsTheRowWhoseRectangleHoldsIt) {
    const struct {
        CGPoint point;
        std::optional<std::int64_t> row;
    } cases[] = {
        {{10, 0}, 0},   {{10, 29.5}, 0},        {{10, 30}, 1},          {{149, 99}, 2},
        {{10, 100}, {}}, {{10, -1}, {}},         {{-5, 10}, {}},         {{150, 10}, {}},
    };
    // Rows are half-open in y: 29.5 is row 0, 30 is row 1 and 100 is no row. x 150 and x -5 lie
    // outside the 150-wide table.
    for (const auto& c : cases) EXPECT_EQ(rowAt(c.point), c.row) << describe(c.point);
    // Rows stand in the content: a scrolled table finds them where the content is.
    table_->setContentOffset({0, 40});
    // After scrolling 40, the table's coordinates are content coordinates. y 45 falls in row 1 (30
    // to 80), not in row 2 where a screen-relative y of 85 would fall.
    EXPECT_EQ(rowAt({10, 45}), 1);
    EXPECT_EQ(table_->indexPathForRowAtPoint({10, 45})->section, 0);
}

TEST_F(TableView, RowsOutsideTheTableHaveNoCellAndNoRectangle) {
    // A row past the last, a negative row and a second section all count as outside.
    for (const NSIndexPath indexPath : {NSIndexPath{0, 3}, NSIndexPath{0, -1}, NSIndexPath{1, 0}}) {
        EXPECT_EQ(table_->cellForRowAtIndexPath(indexPath), nullptr);
        EXPECT_EQ(table_->rectForRowAtIndexPath(indexPath), CGRect{});
    }
    EXPECT_EQ(table_->numberOfRowsInSection(1), 0);
    EXPECT_EQ(table_->dequeueReusableCellWithIdentifier("Row"), nullptr) << "rows are never recycled";
}

TEST_F(TableView, SelectionMovesBetweenRowsAndAReloadDropsItWithTheOldCells) {
    table_->selectRowAtIndexPathAnimatedScrollPosition(NSIndexPath{0, 1}, true,
                                                       UITableViewScrollPositionNone);
    EXPECT_EQ(table_->indexPathForSelectedRow(), (NSIndexPath{0, 1}));
    EXPECT_TRUE(cell(1)->isSelected());
    table_->selectRowAtIndexPathAnimatedScrollPosition(NSIndexPath{0, 2}, false,
                                                       UITableViewScrollPositionTop);
    // Selecting row 2 cleared row 1, so only one row is selected at a time.
    EXPECT_FALSE(cell(1)->isSelected());
    EXPECT_TRUE(cell(2)->isSelected());
    EXPECT_EQ(table_->contentOffset(), (CGPoint{0, 0})) << "every row is on screen: nothing scrolls";
    EXPECT_EQ(source_->trace, "") << "the delegate hears only of the user's choices";

    const Ref<UITableViewCell> old = cell(2);
    source_->heights = {10};
    // The new heights give one row, so one more cell is built (3 + 1 = 4), and the old cells leave
    // the table.
    table_->reloadData();
    EXPECT_EQ(table_->indexPathForSelectedRow(), std::nullopt);
    EXPECT_EQ(old->superview(), nullptr);
    EXPECT_EQ(table_->numberOfRowsInSection(0), 1);
    EXPECT_EQ(source_->cellsBuilt, 4);
    EXPECT_EQ(table_->contentSize(), (CGSize{150, 10}));
}

TEST_F(TableView, WithoutADelegateEveryRowHasTheTablesRowHeight) {
    auto table = springBoard().make<UITableView>(CGRectMake(0, 0, 100, 100), UITableViewStylePlain);
    table->setDataSource(source_);
    // No delegate is set, so each row is kDefaultRowHeight tall and row 2 starts two such heights
    // down.
    table->reloadData();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}), CGRectMake(0, 2 * UITableView::kDefaultRowHeight, 100,
                                                              UITableView::kDefaultRowHeight));
}

TEST_F(TableView, ATapOnARowSelectsItAndTellsTheDelegate) {
    // Screen (110, 240) minus the table's origin (100, 200) is (10, 40), which lies in row 1 (y 30
    // to 80).
    screen_.tap({110, 240});  // the second cell, at (10, 40) in the table's content
    EXPECT_EQ(source_->trace, "select:1");
    EXPECT_EQ(table_->indexPathForSelectedRow(), (NSIndexPath{0, 1}));
    device_.advance(1);
    // This point is content y 150, past the rows' end at 100, so the selection and the trace stay
    // as they were.
    screen_.tap({110, 350});  // below the rows
    EXPECT_EQ(source_->trace, "select:1");
}

}  // namespace
}  // namespace touch_testing
