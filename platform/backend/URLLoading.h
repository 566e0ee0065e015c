// Loading a web address over the device's network (DeviceNetwork.h).
#pragma once

#include <optional>
#include <string>

namespace platform {

class Process;

// NSData dataWithContentsOfURL:, synchronously on the calling thread, within the network's
// usual bounds of time: the body of a 2xx answer; none when no such answer comes.
std::optional<std::string> dataWithContentsOfURL(Process& process, const std::string& url);

}  // namespace platform
