// The simulated phone's network. While it is on, requests go out over real sockets; a name
// one of the world's servers answers to (WorldServers.h) connects to its loopback port
// instead of being looked up. While it is off every request fails at once, as with no
// connection at all. Requests come from worker threads: every operation is thread-safe.
#pragma once

#include "network/HttpTransport.h"
#include "network/WorldServers.h"

#include <atomic>

namespace platform {

class DeviceNetwork {
public:
    // A network without servers of the world reaches every name by looking it up.
    explicit DeviceNetwork(const WorldServers* world = nullptr) : world_(world) {}

    // The failure every request meets while the network is off.
    static constexpr const char* kOfflineFailure = "The Internet connection appears to be offline.";

    bool isOn() const { return on_.load(); }
    void setOn(bool on) { on_.store(on); }

    HttpOutcome send(HttpRequest request) const;

private:
    CurlLibrary curl_;
    const WorldServers* world_;
    std::atomic<bool> on_{true};
};

}  // namespace platform
