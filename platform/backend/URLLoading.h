// Loading a web address over the device's simulated network: only the hosted store answers
// (BackendServer.h), while the network is on.
#pragma once

#include <optional>
#include <string>

namespace platform {

class Process;

// NSData dataWithContentsOfURL:, synchronously on the calling thread; none when nothing
// answers.
std::optional<std::string> dataWithContentsOfURL(Process& process, const std::string& url);

}  // namespace platform
