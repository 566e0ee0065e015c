/*
 * Fetches an address through the device's network and keeps only the body of a 2xx answer; any
 * other outcome gives none.
 */
#include "backend/URLLoading.h"

#include "network/DeviceNetwork.h"
#include "runtime/Device.h"
#include "runtime/Process.h"

namespace platform {

std::optional<std::string> dataWithContentsOfURL(Process& process, const std::string& url) {
    HttpRequest request;
    request.url = url;
    HttpOutcome outcome = process.device().network().send(std::move(request));
    if (!outcome.succeeded()) return std::nullopt;
    return std::move(outcome.body);
}

}  // namespace platform
