/*
 * Serves two kernel calls for a simulated process. sysctl answers only the hardware-model query,
 * copying the device configuration's model string using the size-probe-then-copy convention.
 * posix_spawn records every spawn in the device trace and accepts only the killall path. When any
 * argument after argv[0] names a user-interface process, it posts a respring on the device
 * scheduler instead of running it during the call.
 */
#include "device/Kernel.h"

#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/SpringBoard.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

// The only path posix_spawn accepts; any other path is still traced, then refused with ENOENT.
constexpr const char* kKillall = "/usr/bin/killall";
// The children are not kept, so one identifier serves them all.
constexpr pid_t kChildProcessIdentifier = 4242;

bool endsUserInterface(const std::string& processName) {
    return processName == "backboardd" || processName == "SpringBoard";
}

}  // namespace

int sysctl(Process& process, const int* name, unsigned nameLength, void* oldp,
           std::size_t* oldLength, const void* newp, std::size_t newLength) {
    // Writes are refused before the name is checked, so even a write to the hardware-model name
    // gets EPERM.
    if (newp || newLength) {
        errno = EPERM;
        return -1;
    }
    if (!name || nameLength != 2 || name[0] != CTL_HW || name[1] != HW_MACHINE || !oldLength) {
        errno = ENOENT;
        return -1;
    }
    const std::string& model = process.device().config().hardwareModel;
    // Counts the terminating zero: a 9-character model needs 10 bytes.
    const std::size_t needed = model.size() + 1;
    // A null buffer is a size probe: the caller learns the length and calls again with a buffer
    // that large.
    if (!oldp) {
        *oldLength = needed;
        return 0;
    }
    if (*oldLength < needed) {
        errno = ENOMEM;
        return -1;
    }
    std::memcpy(oldp, model.c_str(), needed);
    *oldLength = needed;
    return 0;
}

int posix_spawn(Process& process, pid_t* pid, const char* path, const posix_spawn_file_actions_t*,
                const posix_spawnattr_t*, char* const argv[], char* const[]) {
    if (!path || !argv) return EINVAL;
    std::vector<std::string> arguments;
    for (char* const* argument = argv; *argument; ++argument) arguments.emplace_back(*argument);
    Device& device = process.device();
    std::string line = std::string("spawn ") + path;
    for (const std::string& argument : arguments) line += " " + argument;
    device.trace(line);
    // The trace comes first, so refused spawns are recorded too.
    if (path != std::string(kKillall)) return ENOENT;
    if (pid) *pid = kChildProcessIdentifier;
    bool restart = false;
    // Starts at 1 to skip the program's own name; in "killall -9 SpringBoard" only "SpringBoard"
    // matches.
    for (std::size_t i = 1; i < arguments.size(); ++i) restart = restart || endsUserInterface(arguments[i]);
    // The child runs apart from the caller, which goes on before the restart ends it.
    if (restart) device.scheduler().post(&device, 0, [&device] { springboard::respring(device); });
    return 0;
}

}  // namespace platform
