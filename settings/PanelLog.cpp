/*
 * Writes a trace to the device's system log at the info level, unprefixed.
 */
#include "PanelLog.h"

#include "runtime/Device.h"
#include "runtime/Process.h"

namespace tarnwick {

void writePanelTrace(platform::Process& process, const std::string& text) {
    process.device().log().write(static_cast<int>(LogLevel::info), text);
}

}  // namespace tarnwick
