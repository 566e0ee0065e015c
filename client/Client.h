// TarnwickClient's instance in a process it is loaded into (every application, and
// SpringBoard). It holds every value the library keeps for the process (the system major
// version, whether a known video player has shown itself, the replaced implementations) and
// runs the library's two initialisers in order.
#pragma once

#include "Log.h"
#include "RotationRelay.h"
#include "VideoDetection.h"

#include "runtime/LoadedLibrary.h"

#include <atomic>
#include <string>

namespace platform {
class Process;
}

namespace tarnwick {

inline constexpr const char* kClientLibraryName = "TarnwickClient";

class Client : public platform::LoadedLibrary {
public:
    explicit Client(platform::Process& process);

    // The version, then the method replacements: the rotation relay's, then video detection's.
    void load();

    platform::Process& process() const { return process_; }
    std::string_view name() const override { return kClientLibraryName; }
    std::optional<double> exportedNumber(std::string_view name) const override;

    // The system major version, fixed once at load.
    int systemMajorVersion = 0;
    // Set once a known application with a player of its own has shown itself, never cleared;
    // from then on the system's generic players stay silent. Atomic since the media player's
    // replacements run on whatever thread the application plays or pauses on.
    std::atomic<bool> knownPlayerActive{false};

    // The library's log line, module "TWClient".
    void log(int line, LogLevel level, const std::string& message) const;
    // A Darwin notice with no object and no user information.
    void post(const char* notice) const;

private:
    platform::Process& process_;
    // Each holds the implementations its replacements took the place of.
    RotationRelay rotationRelay_;
    VideoDetection videoDetection_;
};

}  // namespace tarnwick
