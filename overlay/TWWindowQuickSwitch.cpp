// The quick-switch list: a long press on the closed window's grabber dims the screen and
// fades in a column of applications directly above the grabber. Sliding the finger over it
// enlarges the row underneath with a taptic tick; lifting on a row pins that application and
// opens the window 0.3 s later, unless the application is the one in front, when SpringBoard
// goes home instead. Settings and theme values are read afresh at every use.
#include "TWWindow.h"

#include "ApplicationIcon.h"
#include "AverageColor.h"
#include "Favorites.h"
#include "FrontApplication.h"
#include "GoHome.h"
#include "Overlay.h"
#include "TWGrabber.h"
#include "TWHelper.h"
#include "ThemeFontSize.h"
#include "ThemeRect.h"

#include "runtime/Process.h"
#include "springboard/SBAppSwitcherModel.h"
#include "uikit/UIColor.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapticEngine.h"
#include "uikit/UITouch.h"

#include <cstdint>

namespace tarnwick {

namespace {

constexpr double kFadeDuration = 0.3;
constexpr double kBlackoutAlpha = 0.8;
// The list's bottom edge stands this far above the grabber's, so its lower rows lie over it.
constexpr double kListBottomInset = 6;

constexpr double kZoomDuration = 0.2;
constexpr double kZoomScale = 1.75;
// An enlarged row lies above every other; one back at normal size stays above rows never
// enlarged.
constexpr double kEnlargedZPosition = 3;
constexpr double kReturnedZPosition = 2;

// A force above this (not equal) is a hard press, which chooses at once.
constexpr double kHardPressPressure = 800.0;
constexpr std::int64_t kTickFeedback = 1001;
constexpr std::int64_t kHardPressFeedback = 1002;

constexpr std::int32_t kDefaultItemCount = 6;
constexpr const char* kCellIdentifier = "Cell";
constexpr CGRect kDefaultIconFrame{{2, 2}, {26, 26}};
constexpr CGFloat kRowCornerRadius = 5;

bool settingIsOn(platform::Process& process, const char* key) {
    const auto preferences = TWHelper::settings(process);
    return preferences && preferences->boolValue(key);
}

std::int32_t quickSwitchItemCount(platform::Process& process) {
    const auto preferences = TWHelper::settings(process);
    if (!preferences || !preferences->contains("quickSwitchItemCount")) return kDefaultItemCount;
    return static_cast<std::int32_t>(preferences->integerValue("quickSwitchItemCount"));
}

// The device's taptic engine while taptic feedback is on; none without an engine.
Ref<UITapticEngine> tapticEngineForFeedback(platform::Process& process) {
    const Ref<UIDevice> device = UIDevice::currentDevice(process);
    if (!device->respondsToSelector(UIDevice::kTapticEngine.selector)) return nullptr;
    if (!settingIsOn(process, "quickSwitchVibrate")) return nullptr;
    return device->_tapticEngine();
}

// The theme's "frame" / "height": the height of one row, as it is of the grabber.
float themeRowHeight(platform::Process& process) {
    const auto config = TWHelper::currentThemeConfig(process);
    const auto frame = config ? config->dictionaryValue("frame") : std::nullopt;
    return frame ? frame->floatValue("height") : 0;
}

// The row icon's frame, its badge's frame (inside the icon) and the badge's font size.
struct RowIconLayout {
    CGRect iconFrame = kDefaultIconFrame;
    CGRect badgeFrame{};
    float badgeFontSize = 0;
};

RowIconLayout rowIconLayout(platform::Process& process) {
    RowIconLayout layout;
    const auto config = TWHelper::currentThemeConfig(process);
    const auto icon = config ? config->dictionaryValue("iconFrame") : std::nullopt;
    if (!icon) return layout;
    if (icon->boolValue("appliesToQuickSwitchItems")) layout.iconFrame = themeRect(icon);
    const auto badge = icon->dictionaryValue("badgeFrame");
    layout.badgeFrame = themeRect(badge);
    layout.badgeFontSize = themeFontSize(badge);
    return layout;
}

bool pressHasEnded(std::int64_t state) {
    return state == UIGestureRecognizerStateEnded || state == UIGestureRecognizerStateCancelled;
}

bool isHardPress(const UIGestureRecognizer& recognizer) {
    const auto& touches = recognizer._touches();
    return !touches.empty() && touches.front() && touches.front()->_previousPressure() > kHardPressPressure;
}

void zoom(const Ref<UITableViewCell>& cell, double zPosition, double scale) {
    if (!cell) return;
    cell->layer().zPosition = zPosition;
    UIView::animateWithDuration(cell->process(), kZoomDuration, 0, UIViewAnimationOptionCurveEaseOut,
                                [&] { cell->setTransform(CGAffineTransformMakeScale(scale, scale)); });
}

}  // namespace

void TWWindow::holdGrabber(const Ref<UIGestureRecognizer>& recognizer) {
    if (!recognizer) return;
    if (isOpen_) {
        enterFullScreen();
        return;
    }
    platform::Process& process = this->process();
    bool& loaded = overlay_.windowModule.quickSwitchLoaded;
    const bool listShown = loaded && quickSwitchArray_ && !quickSwitchArray_->empty();
    if (!settingIsOn(process, "quickSwitchEnabled")) {
        // The list went off during a press that showed it: the press still ends with the fade,
        // or the screen would stay dimmed with the grabber gone.
        if (listShown && pressHasEnded(recognizer->state())) {
            loaded = false;
            fadeQuickSwitchList();
        }
        return;
    }
    if (!loaded) {
        loaded = true;
        quickSwitchArray_ = getQuickSwitchItems(quickSwitchItemCount(process));
        quickSwitchTableView_->reloadData();
    }
    if (!quickSwitchArray_ || quickSwitchArray_->empty()) {
        if (pressHasEnded(recognizer->state())) loaded = false;
        return;
    }
    if (isHardPress(*recognizer)) {
        if (const Ref<UITapticEngine> engine = tapticEngineForFeedback(process)) {
            engine->actuateFeedback(kHardPressFeedback);
            // What the platform knows as setting the "state" key to 3: the press ends here.
            recognizer->setState(UIGestureRecognizerStateEnded);
        }
    }
    switch (recognizer->state()) {
    case UIGestureRecognizerStateBegan:
        showQuickSwitchList();
        break;
    case UIGestureRecognizerStateChanged:
        trackQuickSwitchFinger(*recognizer);
        break;
    case UIGestureRecognizerStateEnded:
        chooseFromQuickSwitchList(*recognizer);
        break;
    case UIGestureRecognizerStateCancelled:
        loaded = false;
        fadeQuickSwitchList();
        break;
    default:
        break;
    }
}

void TWWindow::showQuickSwitchList() {
    platform::Process& process = this->process();
    const float listHeight = themeRowHeight(process) * static_cast<float>(quickSwitchArray_->size());
    const CGRect grabber = grabber_->frame();
    const double top = grabber.origin.y - listHeight + grabber.size.height - kListBottomInset;
    quickSwitchTableView_->setFrame(CGRectMake(grabber.origin.x, top, kQuickSwitchListWidth, listHeight));
    const float opacity = windowOpacity(process);
    UIView::animateWithDuration(process, kFadeDuration, [&] {
        blackout_->setAlpha(kBlackoutAlpha);
        quickSwitchTableView_->setAlpha(opacity);
        grabber_->setAlpha(0);
    });
}

void TWWindow::trackQuickSwitchFinger(const UIGestureRecognizer& recognizer) {
    WindowModule& windowModule = overlay_.windowModule;
    const std::optional<NSIndexPath> row = quickSwitchRowUnderFinger(recognizer);
    if (row == windowModule.lastQuickSwitchIndexPath) return;
    if (row)
        if (const Ref<UITapticEngine> engine = tapticEngineForFeedback(process()))
            engine->actuateFeedback(kTickFeedback);
    const Ref<UITableViewCell> previous = quickSwitchCell(windowModule.lastQuickSwitchIndexPath);
    const Ref<UITableViewCell> current = quickSwitchCell(row);
    windowModule.previousQuickSwitchCell = previous;
    windowModule.currentQuickSwitchCell = current;
    animateZoomforCell(current);
    animateZoomforCellremove(previous);
    windowModule.lastQuickSwitchIndexPath = row;
}

void TWWindow::chooseFromQuickSwitchList(const UIGestureRecognizer& recognizer) {
    overlay_.windowModule.quickSwitchLoaded = false;
    animateZoomforCellremove(overlay_.windowModule.previousQuickSwitchCell.lock());
    animateZoomforCellremove(overlay_.windowModule.currentQuickSwitchCell.lock());
    const std::optional<NSIndexPath> row = quickSwitchRowUnderFinger(recognizer);
    const auto index = row ? static_cast<std::size_t>(row->row()) : 0;
    if (!row || index >= quickSwitchArray_->size()) {
        fadeQuickSwitchList();
        return;
    }
    quickSwitchTableView_->selectRowAtIndexPathAnimatedScrollPosition(row, true,
                                                                      UITableViewScrollPositionNone);
    pinAppWithBundleIdentifier((*quickSwitchArray_)[index]);
    platform::Process& process = this->process();
    const bool chosenIsInFront =
        isFrontApplication(frontApplicationIdentifier(process), currentHostedBundleIdentifier_);
    if (chosenIsInFront) goHome(overlay_);
    fadeQuickSwitchList([weak = WeakRef<TWWindow>(ref<TWWindow>()), chosenIsInFront](bool) {
        if (const Ref<TWWindow> window = weak.lock(); window && !chosenIsInFront) window->open();
    });
}

void TWWindow::fadeQuickSwitchList(std::function<void(bool)> completion) {
    const float opacity = windowOpacity(process());
    UIView::animateWithDuration(
        process(), kFadeDuration,
        [&] {
            blackout_->setAlpha(0);
            quickSwitchTableView_->setAlpha(0);
            grabber_->setAlpha(opacity);
        },
        std::move(completion));
}

std::optional<NSIndexPath> TWWindow::quickSwitchRowUnderFinger(const UIGestureRecognizer& recognizer) const {
    const CGPoint finger = recognizer.locationInView(quickSwitchTableView_.get());
    return quickSwitchTableView_->indexPathForRowAtPoint(finger);
}

Ref<UITableViewCell> TWWindow::quickSwitchCell(const std::optional<NSIndexPath>& indexPath) const {
    return indexPath ? quickSwitchTableView_->cellForRowAtIndexPath(*indexPath) : nullptr;
}

std::vector<std::string> TWWindow::getQuickSwitchItems(std::int32_t count) {
    platform::Process& process = this->process();
    const auto preferences = TWHelper::settings(process);
    if (preferences && preferences->stringValue("quickSwitchAppSelection") == "favorites")
        return favoriteApplications(*preferences);

    std::vector<std::string> items;
    const auto model = process.sharedInstance<SBAppSwitcherModel>();
    if (!model) return items;
    const auto& switcherItems = model->mainSwitcherDisplayItems();
    // The count compares as an unsigned 64-bit value, so a negative one takes every item.
    const auto wanted = static_cast<std::uint64_t>(static_cast<std::int64_t>(count));
    const std::size_t taken =
        switcherItems.size() < wanted ? switcherItems.size() : static_cast<std::size_t>(wanted);
    for (std::size_t i = 0; i < taken; ++i)
        items.insert(items.begin(), switcherItems[i]->displayIdentifier());
    return items;
}

std::int64_t TWWindow::tableViewNumberOfRowsInSection(const Ref<UITableView>&, std::int64_t) {
    return quickSwitchArray_ ? static_cast<std::int64_t>(quickSwitchArray_->size()) : 0;
}

double TWWindow::tableViewHeightForRowAtIndexPath(const Ref<UITableView>&, NSIndexPath) {
    return themeRowHeight(process());
}

Ref<UITableViewCell> TWWindow::tableViewCellForRowAtIndexPath(const Ref<UITableView>& tableView,
                                                              NSIndexPath indexPath) {
    platform::Process& process = this->process();
    // Asked as the platform expects, but every row is built anew with subviews of its own.
    tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    auto cell = process.make<UITableViewCell>(UITableViewCellStyleDefault, kCellIdentifier);
    cell->layer().cornerRadius = kRowCornerRadius;

    Ref<UIColor> color = UIColor::whiteColor(process);
    if (settingIsOn(process, "qsUseAdaptiveColor")) {
        const Ref<UIImage> picture = grabber_->imageView()->image();
        color = picture ? averageColor(*picture) : nullptr;
    }
    tableView->setBackgroundColor(color);
    cell->setBackgroundColor(color);

    const RowIconLayout layout = rowIconLayout(process);
    auto icon = process.make<UIImageView>(layout.iconFrame);
    icon->setContentMode(UIViewContentModeScaleAspectFit);
    icon->setClipsToBounds(false);
    cell->addSubview(icon);

    std::optional<std::string> bundleIdentifier;
    if (quickSwitchArray_ && indexPath.row() >= 0 &&
        indexPath.row() < static_cast<std::int64_t>(quickSwitchArray_->size()))
        bundleIdentifier = (*quickSwitchArray_)[static_cast<std::size_t>(indexPath.row())];
    const Ref<SBApplication> application = installedApplication(process, bundleIdentifier);
    icon->setImage(applicationIconImage(process, application));

    auto badge = makeBadgeLabel(process, layout.badgeFrame, layout.badgeFontSize);
    icon->addSubview(badge);
    showBadgeText(*badge, applicationBadgeText(application));
    return cell;
}

void TWWindow::animateZoomforCell(const Ref<UITableViewCell>& cell) {
    zoom(cell, kEnlargedZPosition, kZoomScale);
}

void TWWindow::animateZoomforCellremove(const Ref<UITableViewCell>& cell) {
    zoom(cell, kReturnedZPosition, 1);
}

}  // namespace tarnwick
