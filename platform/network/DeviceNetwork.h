// The simulated phone's network. While it is on, requests go out over real sockets; a name
// the phone routes itself (the simulator's embedded backend) connects to its loopback port
// instead of being looked up. While it is off every request fails at once, as with no
// connection at all. Requests come from worker threads: every operation is thread-safe.
#pragma once

#include "network/HttpTransport.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace platform {

class DeviceNetwork {
public:
    // The failure every request meets while the network is off.
    static constexpr const char* kOfflineFailure = "The Internet connection appears to be offline.";

    bool isOn() const { return on_.load(); }
    void setOn(bool on) { on_.store(on); }

    // Requests to `host` connect to 127.0.0.1 at the port `port` gives at the time.
    void route(const std::string& host, std::function<int()> port);

    HttpOutcome send(HttpRequest request) const;

private:
    CurlLibrary curl_;
    std::atomic<bool> on_{true};
    mutable std::mutex mutex_;
    std::map<std::string, std::function<int()>> routes_;
};

}  // namespace platform
