#include "Log.h"

#include "runtime/Device.h"
#include "runtime/Process.h"

namespace tarnwick {

namespace {
// Maps each level to the word printed in the line; a value outside the three enumerators also
// prints "INFO".
const char* levelWord(LogLevel level) {
    switch (level) {
    case LogLevel::error: return "ERROR";
    case LogLevel::warn: return "WARN";
    case LogLevel::info: return "INFO";
    }
    return "INFO";
}
}  // namespace

void writeLog(platform::Process& process, const char* library, const char* module, int line,
              LogLevel level, const std::string& message) {
    // The level's number goes to the system log as well as the word in the text: warn writes 4
    // with "[lib: mod:12] WARN: text".
    process.device().log().write(static_cast<int>(level),
                                 "[" + std::string(library) + ": " + module + ":" +
                                     std::to_string(line) + "] " + levelWord(level) + ": " + message);
}

// An absent string prints as "(null)"; a present empty string prints as nothing.
std::string describe(const std::optional<std::string>& text) { return text ? *text : "(null)"; }

}  // namespace tarnwick
