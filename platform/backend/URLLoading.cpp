#include "backend/URLLoading.h"

#include "device/Device.h"
#include "device/Process.h"

namespace platform {

std::optional<std::string> dataWithContentsOfURL(Process& process, const std::string& url) {
    if (!process.device().backendServer().answers(url)) return std::nullopt;
    return std::string("{\"status\":\"ok\"}");
}

}  // namespace platform
