// The application tray the window makes with itself. It stands for a tray of favourite and
// recent applications, but it never shows: presenting and dismissing do nothing and it never
// counts as open; the window's touch routing and several callers still consult it.
//
// The rest of the class lies dormant, called by nothing: its layout for the window's hosted
// view, the recent and favourite lists, and the collection view's data source, layout and
// selection, as a live tray would use them.
#pragma once

#include "core/UIOrientation.h"
#include "runtime/Message.h"
#include "uikit/UICollectionView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class UIImage;

namespace tarnwick {

class Overlay;
class TWWindow;

// One application of the tray: "bundleId", "icon" and "displayName".
struct TrayItem {
    std::optional<std::string> bundleId;
    Ref<UIImage> icon;
    std::optional<std::string> displayName;
};

class TWAppTray : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* className = "TWAppTray";
    using Super = UIView;

    explicit TWAppTray(Overlay& overlay) : overlay_(overlay) {}
    // isOpen and collectionView as messages, for whoever reads the tray by selector.
    static void registerMethods(platform::ObjCClass& cls);

    // Keeps the window in the tray module's reference and takes the window's context view
    // frame as its own.
    Ref<TWAppTray> initWithTWWindow(const Ref<TWWindow>& window);

    bool isOpen() const { return isOpen_; }
    void setIsOpen(bool open) { isOpen_ = open; }
    void presentAnimated(bool) {}
    void dismissAnimated(bool) {}
    // The tray makes no collection view.
    Ref<UICollectionView> collectionView() const { return collectionView_; }
    const std::optional<std::vector<TrayItem>>& recentAppsArray() const { return recentAppsArray_; }
    const std::optional<std::vector<TrayItem>>& favoriteAppsArray() const { return favoriteAppsArray_; }
    CGAffineTransform transformForOrientation(UIInterfaceOrientation orientation) const;

    void updateFrame();
    void refresh() {}
    std::vector<std::string> getRecentApps() const;
    std::vector<std::string> getFavoriteApps() const;

    std::int64_t numberOfSectionsInCollectionView(const Ref<UICollectionView>&) override { return 2; }
    std::int64_t collectionViewNumberOfItemsInSection(const Ref<UICollectionView>&,
                                                      std::int64_t section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(const Ref<UICollectionView>& view,
                                                                  NSIndexPath indexPath) override;
    Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKindAtIndexPath(
        const Ref<UICollectionView>& view, const char* kind, NSIndexPath indexPath) override;
    CGSize collectionViewLayoutSizeForItemAtIndexPath(const Ref<UICollectionView>&, NSIndexPath) override {
        return {60, 80};
    }
    UIEdgeInsets collectionViewLayoutInsetForSectionAtIndex(const Ref<UICollectionView>&,
                                                            std::int64_t) override {
        return {10, 10, 10, 10};
    }
    void collectionViewDidSelectItemAtIndexPath(const Ref<UICollectionView>& view,
                                                NSIndexPath indexPath) override;

private:
    const std::optional<std::vector<TrayItem>>& section(std::int64_t index) const;
    const TrayItem* item(NSIndexPath indexPath) const;
    void pinAgainLater(const std::string& bundleId, std::size_t step);

    Overlay& overlay_;
    Ref<UICollectionView> collectionView_;
    std::optional<std::vector<TrayItem>> recentAppsArray_;
    std::optional<std::vector<TrayItem>> favoriteAppsArray_;
    bool isOpen_ = false;
};

}  // namespace tarnwick
