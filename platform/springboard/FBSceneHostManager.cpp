/*
 * Tracks which requesters have hosting enabled and keeps one host view per requester. A host view
 * resolves its application on every drawing through a weak reference to its manager. It draws only
 * while that requester is enabled and the application's process exists, and it is resized when the
 * application's interface orientation changes.
 */
#include "springboard/FBSceneHostManager.h"

#include "core/UIOrientation.h"
#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/ScreenComposition.h"
#include "uikit/ScreenGeometry.h"
#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"

#include <algorithm>

platform::Process* FBSceneHostWrapperView::hostedProcess() const {
    const Ref<FBSceneHostManager> manager = manager_.lock();
    // The weak reference means the manager, which owns its views through hostViews_, is not kept
    // alive by them. A destroyed manager or a disabled requester makes the view empty.
    if (!manager || !manager->isHostingEnabledForRequester(requester_)) return nullptr;
    return process().device().applicationProcess(manager->bundleIdentifier());
}

std::optional<std::string> FBSceneHostWrapperView::hostedBundleIdentifier() const {
    const platform::Process* hosted = hostedProcess();
    return hosted ? std::optional<std::string>(hosted->bundleIdentifier()) : std::nullopt;
}

void FBSceneHostWrapperView::drawContent(cairo_t* context) const {
    platform::Process* hosted = hostedProcess();
    // No hosted application means the view draws nothing, with no placeholder.
    if (!hosted) return;
    const CGRect b = bounds();
    cairo_save(context);
    cairo_rectangle(context, b.origin.x, b.origin.y, b.size.width, b.size.height);
    cairo_clip(context);
    springboard::drawApplicationDisplay(context, *hosted);
    cairo_restore(context);
}

HostingRequester& FBSceneHostManager::enable(const std::string& requester) {
    // An already enabled requester returns its existing entry, keeping its place in the order and
    // its priority.
    for (HostingRequester& entry : enabled_)
        if (entry.requester == requester) return entry;
    // The "on" trace is written only when this requester is the first, that is, when the list was
    // empty.
    if (enabled_.empty()) process().device().trace("hosting " + bundleIdentifier_ + " on");
    return enabled_.emplace_back(HostingRequester{requester, std::nullopt});
}

void FBSceneHostManager::enableHostingForRequesterOrderFront(const std::string& requester, bool) {
    // The order-front flag has no effect here.
    enable(requester);
}

void FBSceneHostManager::enableHostingForRequesterPriority(const std::string& requester,
                                                           std::int64_t priority) {
    // Later calls overwrite the priority; enabling through the other method leaves it unset or
    // keeps the old value.
    enable(requester).priority = priority;
}

void FBSceneHostManager::disableHostingForRequester(const std::string& requester) {
    const auto removed = std::erase_if(
        enabled_, [&](const HostingRequester& entry) { return entry.requester == requester; });
    // The "off" trace needs both a removal and an empty list, so disabling an unknown requester
    // traces nothing.
    if (removed && enabled_.empty()) process().device().trace("hosting " + bundleIdentifier_ + " off");
}

bool FBSceneHostManager::isHostingEnabledForRequester(const std::string& requester) const {
    return std::any_of(enabled_.begin(), enabled_.end(),
                       [&](const HostingRequester& entry) { return entry.requester == requester; });
}

Ref<FBSceneHostWrapperView> FBSceneHostManager::hostViewForRequesterEnableAndOrderFront(
    const std::string& requester, bool enableAndOrderFront) {
    if (enableAndOrderFront) enable(requester);
    // The map's operator[] inserts an empty slot on the first lookup, which is then filled. Asking
    // without enabling still creates the view, but it stays blank until the requester is enabled.
    Ref<FBSceneHostWrapperView>& view = hostViews_[requester];
    if (!view)
        view = process().make<FBSceneHostWrapperView>(applicationScreen(),
                                                      ref<FBSceneHostManager>(), requester);
    return view;
}

CGRect FBSceneHostManager::applicationScreen() const {
    platform::Process* application = process().device().applicationProcess(bundleIdentifier_);
    const CGSize panel = UIScreen::mainScreen(process())->bounds().size;
    // Portrait is assumed when the application is not running or has no shared application.
    const UIInterfaceOrientation orientation =
        application && UIApplication::sharedApplication(*application)
            ? UIApplication::sharedApplication(*application)->statusBarOrientation()
            : UIInterfaceOrientationPortrait;
    return {{0, 0}, platform::interfaceSize(orientation, panel)};
}

void FBSceneHostManager::applicationInterfaceDidTurn() {
    const CGRect screen = applicationScreen();
    // Only the size changes; each view keeps its origin.
    for (const auto& [requester, view] : hostViews_) view->setBounds({view->bounds().origin, screen.size});
}
