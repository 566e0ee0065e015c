// The application SpringBoard has in front, as the overlay compares it with the hosted one.
#pragma once

#include <optional>
#include <string>

namespace platform {
class Process;
}

namespace tarnwick {

// The front application's bundle identifier; none on the home screen.
std::optional<std::string> frontApplicationIdentifier(platform::Process& springBoard);

// String equality where an absent front application equals nothing.
bool isFrontApplication(const std::optional<std::string>& front,
                        const std::optional<std::string>& bundleIdentifier);

}  // namespace tarnwick
