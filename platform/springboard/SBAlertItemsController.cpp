/*
 * Keeps a stack of alert items, the newest last. Each push or pop rebuilds one window for the top
 * item, and an empty stack hides the window and drops it.
 */
#include "springboard/SBAlertItemsController.h"

#include "runtime/Process.h"
#include "springboard/SpringBoardViews.h"
#include "uikit/UIWindow.h"

void SBAlertItemsController::activateAlertItem(const Ref<SBAlertItem>& item) {
    // A null item is ignored and no window is rebuilt.
    if (!item) return;
    alerts_.push_back(item);
    refresh();
}

bool SBAlertItemsController::dismissTopAlert() {
    if (alerts_.empty()) return false;
    alerts_.pop_back();
    refresh();
    return true;
}

void SBAlertItemsController::refresh() {
    if (alerts_.empty()) {
        if (window_) window_->setHidden(true);
        window_.reset();
        return;
    }
    window_ = springboard::makeAlertWindow(process(), alerts_.back());
    window_->setHidden(false);
}
