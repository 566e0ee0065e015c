// The servers of the world around the phone that run on this machine rather than out on the
// Internet (the simulator's own object-store server): the phone's network reaches each by its
// name at the loopback port it listens on, without looking the name up. Whoever makes the
// device hands it the world and keeps it until the device has gone; the phone never owns its
// servers. Asked from worker threads: an implementation answers from any thread.
#pragma once

#include <optional>
#include <string>

namespace platform {

class WorldServers {
public:
    virtual ~WorldServers() = default;

    // The loopback port of the server called `host` (in lower case) at this moment; none for
    // a name the world does not serve, which the network looks up as usual.
    virtual std::optional<int> loopbackPort(const std::string& host) const = 0;
};

}  // namespace platform
