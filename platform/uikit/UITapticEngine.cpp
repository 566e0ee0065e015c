#include "uikit/UITapticEngine.h"

#include "device/Device.h"
#include "device/Process.h"

#include <string>

void UITapticEngine::actuateFeedback(std::int64_t feedback) {
    actuated_.push_back(feedback);
    process().device().trace("taptic " + std::to_string(feedback));
}
