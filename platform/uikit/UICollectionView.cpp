/*
 * Makes a collection view's cell for a reuse identifier: it finds the identifier's factory, asks a
 * flow-layout delegate for the item's size (50 by 50 without one), and builds the cell at the
 * origin.
 */
#include "uikit/UICollectionView.h"

#include "runtime/Process.h"

Ref<UICollectionViewCell> UICollectionView::dequeueReusableCellWithReuseIdentifierForIndexPath(
    const std::string& identifier, NSIndexPath indexPath) {
    auto factory = cellFactories_.find(identifier);
    if (factory == cellFactories_.end()) return nullptr;
    CGSize size{50, 50};
    if (auto layout = std::dynamic_pointer_cast<UICollectionViewDelegateFlowLayout>(collectionDelegate_.lock()))
        size = layout->collectionViewLayoutSizeForItemAtIndexPath(ref<UICollectionView>(), indexPath);
    return factory->second(process(), {{0, 0}, size});
}
