// A booted phone with the in-app client loaded into SpringBoard and into each application
// that is started, the client's notices to SpringBoard ("TWRotationBegan", "TWHideGrabber",
// ...) noted with the time they were posted, and the client's own log lines kept apart.
#pragma once

#include "support/DeviceFixture.h"

#include <initializer_list>
#include <string>

namespace tarnwick {
class Client;
}

namespace testing_support {

// Applications of the tests: the video ones the client knows and a plain one.
inline constexpr const char* kYouTube = "com.google.ios.youtube";
inline constexpr const char* kNetflix = "com.netflix.Netflix";
inline constexpr const char* kTumblr = "com.tumblr.tumblr";
inline constexpr const char* kPhotos = "com.apple.mobileslideshow";
inline constexpr const char* kPlainApp = "com.apple.Maps";
inline constexpr const char* kOtherPlainApp = "com.apple.mobilenotes";

class ClientFixture : public DeviceFixture {
protected:
    // Boots a phone, after the set-up lines, with the applications above installed.
    void bootPhone(std::initializer_list<std::string> setUp = {});
    // Launches an application (to the front) and returns its process.
    platform::Process& launch(const std::string& bundleIdentifier);

    // The client's instance in a process.
    const tarnwick::Client& client(const platform::Process& process) const;

    // The client's notices posted since the last call, "name@seconds" (seconds since that
    // call, or since boot), joined with "|".
    std::string takeNotices();
    // The client's log lines written since the last call, joined with "|".
    std::string takeClientLog();

private:
    std::string notices_;
    double noticesSince_ = 0;
    std::size_t clientLogSeen_ = 0;
};

}  // namespace testing_support
