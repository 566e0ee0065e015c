// A booted, unlocked phone whose SpringBoard is driven through its own API, with the device's
// traced events ("launch ...", "home", "hosting ...") collected, and a trace string that
// replacements installed by a test append to.
#pragma once

#include "support/DeviceFixture.h"

#include "springboard/SBApplication.h"
#include "springboard/SpringBoard.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace springboard_testing {

inline constexpr const char* kSafari = "com.apple.mobilesafari";
inline constexpr const char* kNotes = "com.apple.mobilenotes";
inline constexpr const char* kMaps = "com.apple.Maps";

class SpringBoardFixture : public testing_support::DeviceFixture {
protected:
    // Set-up lines ("device tablet ios9", ...), then boot and unlock.
    void boot(std::initializer_list<std::string> setUp = {});

    Ref<SpringBoard> board() const { return springboard::springBoardApplication(device()); }
    Ref<SBApplication> application(const std::string& bundleIdentifier) const;
    platform::Process* applicationProcess(const std::string& bundleIdentifier) const {
        return device().applicationProcess(bundleIdentifier);
    }
    // The front application's bundle identifier, or "none".
    std::string front() const;

    // The device's traced events since boot (or since the last clear), joined with "|".
    std::string deviceTraces() const;
    void clearDeviceTraces() { deviceTraces_.clear(); }

    // Appends a token to `trace`, "|" between tokens.
    void note(const std::string& token) { trace += (trace.empty() ? "" : "|") + token; }
    std::string trace;

private:
    std::vector<std::string> deviceTraces_;
};

}  // namespace springboard_testing
