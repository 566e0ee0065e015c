// The kernel calls a library makes from a simulated process: sysctl for the hardware model
// and posix_spawn for the one program it starts. The simulated kernel knows "/usr/bin/killall";
// killing "backboardd" (or "SpringBoard") restarts the user interface as launchd would: a
// moment later every application ends and SpringBoard boots again.
#pragma once

#include <cstddef>

#include <spawn.h>
#include <sys/types.h>

namespace platform {

class Process;

inline constexpr int CTL_HW = 6;
inline constexpr int HW_MACHINE = 1;

// sysctl: CTL_HW / HW_MACHINE reads the device's hardware model ("iPhone9,3") with its
// terminating zero into `oldp`; 0 on success, -1 with errno ENOMEM when it does not fit,
// ENOENT for another name and EPERM for a write.
int sysctl(Process& process, const int* name, unsigned nameLength, void* oldp,
           std::size_t* oldLength, const void* newp, std::size_t newLength);

// posix_spawn: starts a program, without waiting for it. 0 on success (the child's
// identifier goes to `pid`), ENOENT for a program the device does not have, EINVAL without an
// argument vector.
int posix_spawn(Process& process, pid_t* pid, const char* path,
                const posix_spawn_file_actions_t* fileActions, const posix_spawnattr_t* attributes,
                char* const argv[], char* const envp[]);

}  // namespace platform
