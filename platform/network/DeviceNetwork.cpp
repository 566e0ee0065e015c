#include "network/DeviceNetwork.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// Host names compare without regard to case: the world is asked in lower case.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

HttpOutcome DeviceNetwork::send(HttpRequest request) const {
    if (!isOn()) return HttpOutcome{0, {}, kOfflineFailure};
    const auto url = world_ ? parseHttpUrl(request.url) : std::nullopt;
    if (const auto port = url ? world_->loopbackPort(lowerCase(url->host)) : std::nullopt)
        request.connectTo = "127.0.0.1:" + std::to_string(*port);
    return performHttpRequest(request);
}

}  // namespace platform
