// The backend set-up that each load of the root page starts, and the install tracking that
// follows it: on the global queue the backend client is configured and initialised; on the
// main thread, while the background thread waits, the page's rows are rebuilt and, until
// the preference file holds `installationCompleted`, the device's "Installs" object is looked
// up and, when the store has none, created; once its save has succeeded the flag is written.
#pragma once

#include "runtime/Object.h"

namespace tarnwick {

class RootListController;

inline constexpr const char* kBackendApplicationId = "twserver";
inline constexpr const char* kInstallsClass = "Installs";

// Holds the page until the set-up has finished.
void startBackendSetUp(const Ref<RootListController>& page);

}  // namespace tarnwick
