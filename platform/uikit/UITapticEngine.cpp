/*
 * Plays a feedback by appending its number to the played list and tracing it on the device.
 */
#include "uikit/UITapticEngine.h"

#include "runtime/Device.h"
#include "runtime/Process.h"

#include <string>

void UITapticEngine::actuateFeedback(std::int64_t feedback) {
    actuated_.push_back(feedback);
    process().device().trace("taptic " + std::to_string(feedback));
}
