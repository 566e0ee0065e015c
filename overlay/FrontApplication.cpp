/*
 * Reads the front application's bundle identifier through SpringBoard's accessibility accessor and
 * compares it with another identifier.
 */
#include "FrontApplication.h"

#include "runtime/Process.h"
#include "springboard/SBApplication.h"
#include "springboard/SpringBoard.h"

namespace tarnwick {

std::optional<std::string> frontApplicationIdentifier(platform::Process& springBoard) {
    auto application = std::dynamic_pointer_cast<SpringBoard>(UIApplication::sharedApplication(springBoard));
    auto front = application ? application->_accessibilityFrontMostApplication() : nullptr;
    return front ? std::optional<std::string>(front->bundleIdentifier()) : std::nullopt;
}

bool isFrontApplication(const std::optional<std::string>& front,
                        const std::optional<std::string>& bundleIdentifier) {
    // Two absent values are not equal here, so with no front application and no hosted one the
    // result is false.
    return front && bundleIdentifier && *front == *bundleIdentifier;
}

}  // namespace tarnwick
