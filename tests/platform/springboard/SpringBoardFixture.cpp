/*
 * Implements the SpringBoard fixture's boot, its application and front-app lookups, and the
 * joining of device traces. Trace events are collected only from the listener installed once boot
 * and unlock have run.
 */
#include "platform/springboard/SpringBoardFixture.h"

#include "device/Phone.h"

namespace springboard_testing {

void SpringBoardFixture::boot(std::initializer_list<std::string> setUp) {
    run(setUp);
    run({"boot", "unlock"});
    device().setTraceListener([this](const std::string& event) { deviceTraces_.push_back(event); });
}

Ref<SBApplication> SpringBoardFixture::application(const std::string& bundleIdentifier) const {
    return springBoard().sharedInstance<SBApplicationController>()->applicationWithBundleIdentifier(
        bundleIdentifier);
}

std::string SpringBoardFixture::front() const {
    const Ref<SBApplication> front = board()->_accessibilityFrontMostApplication();
    return front ? front->bundleIdentifier() : "none";
}

std::string SpringBoardFixture::deviceTraces() const {
    std::string joined;
    // Joins the events with "|"; for example {"launch x", "home"} gives "launch x|home", and no
    // events give "".
    for (const auto& event : deviceTraces_) joined += (joined.empty() ? "" : "|") + event;
    return joined;
}

}  // namespace springboard_testing
