// Tarnwick's log line: "[library: module:line] LEVEL: message", written to the phone's
// system log with the level's number (3 ERROR, 4 WARN, 5 INFO). The line number is a fixed
// tag that each message keeps, which readers of the log match on; it is not the line of the
// source file that writes it, and moving code never changes it.
#pragma once

#include <optional>
#include <string>

namespace platform {
class Process;
}

namespace tarnwick {

enum class LogLevel { error = 3, warn = 4, info = 5 };

void writeLog(platform::Process& process, const char* library, const char* module, int line,
              LogLevel level, const std::string& message);

// "%@" of an optional string: the text, or the platform's "(null)" for none.
std::string describe(const std::optional<std::string>& text);

}  // namespace tarnwick
