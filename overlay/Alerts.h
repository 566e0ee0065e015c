// Alerts handed to SpringBoard: the welcome at the first unlock and the restart notice.
#pragma once

#include <string>

namespace tarnwick {

class Overlay;

// A user-notification alert with a header, a message and one button, handed to SpringBoard's
// alert controller, which owns it from then on. Nothing shows when SpringBoard lacks either
// class.
void showAlert(Overlay& overlay, const std::string& header, const std::string& message,
               const std::string& button);

}  // namespace tarnwick
