// Collection views: a scroll view of cells in sections, with the protocols of the data source
// that gives them and the flow layout that sizes them. Nothing here registers a cell class, so
// a collection view has no cell to give.
#pragma once

#include "uikit/NSIndexPath.h"
#include "uikit/UIScrollView.h"

#include <cstdint>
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
    using UIScrollView::UIScrollView;

    // A cell of the class registered for the identifier: none, no class being registered.
    Ref<UICollectionViewCell> dequeueReusableCellWithReuseIdentifierForIndexPath(const std::string&,
                                                                                 NSIndexPath) {
        return nullptr;
    }
};
