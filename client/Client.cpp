/*
 * Binds TarnwickClient to one process. load fixes the system major version first, because the
 * rotation relay's replacements compare against it, and then installs the rotation relay's
 * replacements followed by video detection's. The other methods expose two values by name and send
 * log lines and Darwin notices through the process.
 */
#include "Client.h"

#include "SystemVersion.h"

#include "runtime/Device.h"
#include "runtime/Process.h"

namespace tarnwick {

Client::Client(platform::Process& process)
    : process_(process), rotationRelay_(*this), videoDetection_(*this) {}

void Client::load() {
    // First static initialiser.
    systemMajorVersion = systemMajorVersionFor(process_.device().coreFoundationVersionNumber());
    // Second: every replacement, on any system version.
    rotationRelay_.install();
    videoDetection_.install();
}

std::optional<double> Client::exportedNumber(std::string_view name) const {
    if (name == "systemMajorVersion") return systemMajorVersion;
    // The flag is exported as 1 or 0; any other name yields no value.
    if (name == "knownPlayerActive") return knownPlayerActive ? 1 : 0;
    return std::nullopt;
}

void Client::log(int line, LogLevel level, const std::string& message) const {
    writeLog(process_, kClientLibraryName, "TWClient", line, level, message);
}

void Client::post(const char* notice) const { process_.device().darwin().postNotification(notice); }

}  // namespace tarnwick
