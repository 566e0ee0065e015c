// Collection views: a scroll view of cells in sections, asked of a data source, laid out by
// a flow layout (item size and section insets), with reusable cells made by registered
// classes.
#pragma once

#include "uikit/NSIndexPath.h"
#include "uikit/UIScrollView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// Supplementary view kinds. Compare a kind by its text: each library that names the constant
// may hold its own copy of it.
inline constexpr const char* UICollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";

class UICollectionReusableView : public UIView {
public:
    static constexpr const char* className = "UICollectionReusableView";
    using Super = UIView;
    using UIView::UIView;
};

class UICollectionViewCell : public UICollectionReusableView {
public:
    static constexpr const char* className = "UICollectionViewCell";
    using Super = UICollectionReusableView;
    using UICollectionReusableView::UICollectionReusableView;
};

class UICollectionView;

class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource() = default;
    virtual std::int64_t numberOfSectionsInCollectionView(const Ref<UICollectionView>&) { return 1; }
    virtual std::int64_t collectionViewNumberOfItemsInSection(const Ref<UICollectionView>&,
                                                              std::int64_t section) = 0;
    virtual Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(const Ref<UICollectionView>&,
                                                                          NSIndexPath indexPath) = 0;
    virtual Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKindAtIndexPath(
        const Ref<UICollectionView>&, const char* /*kind*/, NSIndexPath) {
        return nullptr;
    }
};

class UICollectionViewDelegate : public virtual UIScrollViewDelegate {
public:
    virtual void collectionViewDidSelectItemAtIndexPath(const Ref<UICollectionView>&, NSIndexPath) {}
};

class UICollectionViewDelegateFlowLayout : public UICollectionViewDelegate {
public:
    virtual CGSize collectionViewLayoutSizeForItemAtIndexPath(const Ref<UICollectionView>&, NSIndexPath) {
        return {50, 50};
    }
    virtual UIEdgeInsets collectionViewLayoutInsetForSectionAtIndex(const Ref<UICollectionView>&,
                                                                    std::int64_t) {
        return {};
    }
};

class UICollectionView : public UIScrollView {
public:
    static constexpr const char* className = "UICollectionView";
    using Super = UIScrollView;
    using CellFactory = std::function<Ref<UICollectionViewCell>(platform::Process&, CGRect)>;
    using UIScrollView::UIScrollView;

    // The data source and the delegate are not retained.
    void setDataSource(const Ref<UICollectionViewDataSource>& source) { dataSource_ = source; }
    void setCollectionDelegate(const Ref<UICollectionViewDelegate>& delegate) {
        collectionDelegate_ = delegate;
        setDelegate(delegate);
    }

    // registerClass:forCellWithReuseIdentifier:
    void registerCellForReuseIdentifier(const std::string& identifier, CellFactory factory) {
        cellFactories_[identifier] = std::move(factory);
    }
    // A new cell of the registered class, sized by the delegate's flow layout; none for an
    // identifier nothing was registered for.
    Ref<UICollectionViewCell> dequeueReusableCellWithReuseIdentifierForIndexPath(
        const std::string& identifier, NSIndexPath indexPath);

private:
    WeakRef<UICollectionViewDataSource> dataSource_;
    WeakRef<UICollectionViewDelegate> collectionDelegate_;
    std::map<std::string, CellFactory> cellFactories_;
};
