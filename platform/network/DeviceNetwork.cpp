#include "network/DeviceNetwork.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// Host names compare without regard to case.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

void DeviceNetwork::route(const std::string& host, std::function<int()> port) {
    std::lock_guard lock(mutex_);
    routes_[lowerCase(host)] = std::move(port);
}

HttpOutcome DeviceNetwork::send(HttpRequest request) const {
    if (!isOn()) return HttpOutcome{0, {}, kOfflineFailure};
    if (auto url = parseHttpUrl(request.url)) {
        std::function<int()> port;
        {
            std::lock_guard lock(mutex_);
            if (auto route = routes_.find(lowerCase(url->host)); route != routes_.end()) port = route->second;
        }
        if (port) request.connectTo = "127.0.0.1:" + std::to_string(port());
    }
    return performHttpRequest(request);
}

}  // namespace platform
