/*
 * Holds the tray's layout, application lists, collection-view data source and selection handling.
 * Section 0 reads favoriteAppsArray_ and every other index reads recentAppsArray_; an absent list
 * counts as zero items. Choosing an item dismisses the tray, launches the application suspended
 * through SpringBoard and pins it into the window. The pin is then repeated five times on the main
 * queue. The window is reached through the weak reference kept in the overlay's tray module, so
 * each of these steps returns early once the window is gone.
 */
#include "TWAppTray.h"

#include "Favorites.h"
#include "FrontApplication.h"
#include "Orientation.h"
#include "Overlay.h"
#include "TWCollectionViewCell.h"
#include "TWHelper.h"
#include "TWWindow.h"

#include "core/UIOrientation.h"
#include "runtime/Process.h"
#include "springboard/SBAppSwitcherModel.h"
#include "springboard/SBApplication.h"
#include "springboard/SpringBoard.h"
#include "uikit/UIScreen.h"

#include <array>
#include <string_view>

namespace tarnwick {

namespace {

// cellForItem dequeues cells with this identifier, so it must match the identifier under which the
// cell class is registered with the collection view.
constexpr const char* kCellIdentifier = "Cell";
// The repeats of a pin after a choice, each scheduled when the one before has run.
constexpr std::array<double, 5> kPinRepeatDelays = {0.1, 0.2, 0.3, 0.4, 0.1};

}  // namespace

void TWAppTray::registerMethods(platform::ObjCClass& cls) {
    // Lets callers that go through the Objective-C runtime by selector reach the same C++ state.
    platform::Message<TWAppTray, bool()>{"isOpen"}.define(cls, [](TWAppTray& tray) { return tray.isOpen(); });
    platform::Message<TWAppTray, Ref<UIView>()>{"collectionView"}.define(
        cls, [](TWAppTray& tray) -> Ref<UIView> { return tray.collectionView(); });
}

Ref<TWAppTray> TWAppTray::initWithTWWindow(const Ref<TWWindow>& window) {
    // The window is kept in the overlay's tray module, not in the tray itself. updateFrame,
    // selection and the delayed pins read it back from there.
    overlay_.trayModule.window = window;
    setFrame(window->contextView()->frame());
    return ref<TWAppTray>();
}

CGAffineTransform TWAppTray::transformForOrientation(UIInterfaceOrientation orientation) const {
    return rotationForOrientation(orientation);
}

void TWAppTray::updateFrame() {
    const Ref<TWWindow> window = overlay_.trayModule.window.lock();
    if (!window) return;
    // The transform is reset before any frame is set. UIKit leaves frame undefined under a
    // non-identity transform.
    setTransform(CGAffineTransformIdentity);
    const UIDeviceOrientation orientation = UIDevice::currentDevice(process())->orientation();
    const Ref<UIView> context = window->contextView();
    // Frames follow the context view only for a device orientation that maps to an interface
    // orientation, which rules out face up, face down and unknown, and only when a context view
    // exists.
    if (UIDeviceOrientationIsValidInterfaceOrientation(orientation) && context) {
        setFrame(context->bounds());
        if (collectionView_) collectionView_->setFrame(context->bounds());
    }
    // Only an identifier that is present and empty turns the context view. Both nullopt and any
    // real bundle identifier leave its transform alone.
    if (window->currentHostedBundleIdentifier() == std::optional<std::string>("") && context)
        context->setTransform(
            transformForOrientation(UIInterfaceOrientationForDeviceOrientation(orientation)));
    setNeedsDisplay();
    if (collectionView_) collectionView_->setNeedsDisplay();
    // Moves the origin back to 0,0 and keeps the size set by the steps above.
    setFrame({{0, 0}, frame().size});
}

std::vector<std::string> TWAppTray::getRecentApps() const {
    std::vector<std::string> identifiers;
    // Identifiers come in the switcher model's order. The list is empty when no shared switcher
    // model is available.
    if (auto model = process().sharedInstance<SBAppSwitcherModel>())
        for (const auto& item : model->mainSwitcherDisplayItems()) identifiers.push_back(item->displayIdentifier());
    return identifiers;
}

std::vector<std::string> TWAppTray::getFavoriteApps() const {
    const auto preferences = TWHelper::settings(process());
    // Gives an empty list when the settings cannot be read.
    return preferences ? favoriteApplications(*preferences) : std::vector<std::string>{};
}

const std::optional<std::vector<TrayItem>>& TWAppTray::section(std::int64_t index) const {
    // Any index other than 0, negative ones included, maps to the recent list.
    return index == 0 ? favoriteAppsArray_ : recentAppsArray_;
}

const TrayItem* TWAppTray::item(NSIndexPath indexPath) const {
    const auto& items = section(indexPath.section);
    // Guards against absent lists and out-of-range index paths alike, so callers get nullptr
    // instead of reading past the end.
    if (!items || indexPath.item < 0 || indexPath.item >= static_cast<std::int64_t>(items->size()))
        return nullptr;
    return &(*items)[static_cast<std::size_t>(indexPath.item)];
}

std::int64_t TWAppTray::collectionViewNumberOfItemsInSection(const Ref<UICollectionView>&,
                                                             std::int64_t index) {
    const auto& items = section(index);
    return items ? static_cast<std::int64_t>(items->size()) : 0;
}

Ref<UICollectionViewCell> TWAppTray::collectionViewCellForItemAtIndexPath(const Ref<UICollectionView>& view,
                                                                         NSIndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<TWCollectionViewCell>(
        view->dequeueReusableCellWithReuseIdentifierForIndexPath(kCellIdentifier, indexPath));
    // If the dequeued cell is not a TWCollectionViewCell, the cast fails and null is returned. A
    // cell with no matching item keeps the icon and name it had before.
    if (const TrayItem* entry = item(indexPath); cell && entry) {
        cell->appIconView()->setImage(entry->icon);
        cell->appNameLabel()->setText(entry->displayName.value_or(""));
    }
    return cell;
}

Ref<UICollectionReusableView> TWAppTray::collectionViewViewForSupplementaryElementOfKindAtIndexPath(
    const Ref<UICollectionView>&, const char* kind, NSIndexPath) {
    // By value: the platform's constant has another address in every library that names it.
    if (!kind || std::string_view(kind) != UICollectionElementKindSectionHeader) return nullptr;
    platform::Process& process = this->process();
    // The header is a fixed 320 by 44 points whatever the collection view's width, with a fixed
    // label.
    auto header = process.make<UICollectionReusableView>(CGRectMake(0, 0, 320, 44));
    auto label = process.make<UILabel>(CGRectMake(0, 0, 320, 44));
    label->setText("section");
    header->addSubview(label);
    return header;
}

void TWAppTray::collectionViewDidSelectItemAtIndexPath(const Ref<UICollectionView>&, NSIndexPath indexPath) {
    const TrayItem* entry = item(indexPath);
    // A selection outside the list still dismisses the tray; the launch and the pin then get
    // nullopt.
    const std::optional<std::string> bundleId = entry ? entry->bundleId : std::nullopt;
    dismissAnimated(true);
    auto springBoard = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(process()));
    if (springBoard) {
        // If the chosen application is already in front, SpringBoard goes home before the
        // suspended launch.
        if (isFrontApplication(frontApplicationIdentifier(process()), bundleId))
            springBoard->_handleGotoHomeScreenShortcut(nullptr);
        springBoard->launchApplicationWithIdentifierSuspended(bundleId, true);
    }
    const Ref<TWWindow> window = overlay_.trayModule.window.lock();
    if (!window) return;
    window->pinAppWithBundleIdentifier(bundleId);
    // Repeats are scheduled only for a real identifier.
    if (bundleId) pinAgainLater(*bundleId, 0);
}

// Each step is scheduled only after the one before has run. The pins therefore land about 0.1,
// 0.3, 0.6, 1.0 and 1.1 seconds after the choice; at step 5 the index equals the array size and
// the chain stops.
void TWAppTray::pinAgainLater(const std::string& bundleId, std::size_t step) {
    if (step == kPinRepeatDelays.size()) return;
    // The block holds the tray strongly until the last repeat. The window is locked again on each
    // run and skipped once it is gone.
    const Ref<TWAppTray> self = ref<TWAppTray>();
    process().mainQueue().after(kPinRepeatDelays[step], [self, bundleId, step] {
        if (const Ref<TWWindow> window = self->overlay_.trayModule.window.lock())
            window->pinAppWithBundleIdentifier(bundleId);
        self->pinAgainLater(bundleId, step + 1);
    });
}

}  // namespace tarnwick
