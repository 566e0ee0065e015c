/*
 * Shows a SpringBoard user-notification alert with the given header, message and button title, and
 * hands it to the shared alert items controller.
 */
#include "Alerts.h"

#include "Overlay.h"

#include "runtime/Process.h"
#include "springboard/SBAlertItemsController.h"

namespace tarnwick {

void showAlert(Overlay& overlay, const std::string& header, const std::string& message,
               const std::string& button) {
    platform::Runtime& runtime = overlay.process().runtime();
    HookModule& hooks = overlay.hookModule;
    // Each class is looked up on the first call only, and the result is kept in the hook module
    // even when the lookup finds nothing.
    if (!hooks.userNotificationAlertClass)
        hooks.userNotificationAlertClass = runtime.lookUpClass(SBUserNotificationAlert::className);
    if (!hooks.alertItemsControllerClass)
        hooks.alertItemsControllerClass = runtime.lookUpClass(SBAlertItemsController::className);
    // If either class is missing, no alert is shown, on this call and on every later one.
    if (!*hooks.userNotificationAlertClass || !*hooks.alertItemsControllerClass) return;
    auto alert = overlay.process().make<SBUserNotificationAlert>();
    alert->setAlertHeader(header);
    alert->setAlertMessage(message);
    alert->setDefaultButtonTitle(button);
    if (auto controller = overlay.process().sharedInstance<SBAlertItemsController>())
        controller->activateAlertItem(alert);
}

}  // namespace tarnwick
