// How the settings panel writes to the system log: its lines in Tarnwick's format, with
// the panel's library and module names, and its short traces as they are.
#pragma once

#include "Log.h"

#include <string>

namespace platform {
class Process;
}

namespace tarnwick {

inline constexpr const char* kPanelLibraryName = "TarnwickPreferences";
inline constexpr const char* kPanelModuleName = "prefs-RootListController";

inline void writePanelLog(platform::Process& process, int line, LogLevel level, const std::string& message) {
    writeLog(process, kPanelLibraryName, kPanelModuleName, line, level, message);
}

// A trace ("[Tarnwick] respring..."), written as it is.
void writePanelTrace(platform::Process& process, const std::string& text);

}  // namespace tarnwick
