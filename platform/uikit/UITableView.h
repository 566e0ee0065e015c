// Table views: a scroll view whose delegate also receives the scroll callbacks. Rows are
// asked of the data source when the table is reloaded.
#pragma once

#include "uikit/UIScrollView.h"

#include <cstdint>

class UITableView;

enum UITableViewStyle : std::int64_t { UITableViewStylePlain = 0, UITableViewStyleGrouped = 1 };

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual std::int64_t tableViewNumberOfRowsInSection(const Ref<UITableView>&, std::int64_t) = 0;
};

class UITableViewDelegate : public virtual UIScrollViewDelegate {};

class UITableView : public UIScrollView {
public:
    static constexpr const char* className = "UITableView";
    using Super = UIScrollView;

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

    Ref<UIColor> separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Ref<UIColor> color) { separatorColor_ = std::move(color); }

private:
    std::int64_t style_;
    WeakRef<UITableViewDelegate> tableDelegate_;
    WeakRef<UITableViewDataSource> dataSource_;
    Ref<UIColor> separatorColor_;
};
