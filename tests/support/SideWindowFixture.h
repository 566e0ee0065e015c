// A booted phone whose side window starts shown and closed with nothing pinned, unlocked and
// past its welcome alert, so that touches reach the window. The simulator prints the device's
// traced events ("launch B suspended", "hosting B on", "home", "darwin NAME") among its
// output; tests read them back in order, from a mark on.
#pragma once

#include "support/DeviceFixture.h"

#include "runtime/Message.h"
#include "springboard/SpringBoard.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

// Applications of the simulator's default set.
inline constexpr const char* kSafari = "com.apple.mobilesafari";
inline constexpr const char* kNotes = "com.apple.mobilenotes";
inline constexpr const char* kMaps = "com.apple.Maps";

class SideWindowFixture : public DeviceFixture {
protected:
    SideWindowFixture() { restartSimulator(true); }

    // Set-up lines, then boot with the window shown, unlock with no welcome alert left, and
    // let the start-up animations end.
    void bootUnlocked(std::initializer_list<std::string> setUp = {});

    tarnwick::TWWindow& window() const;
    nlohmann::json windowState() const { return inspect()["window"]; }
    // "shown" (root view at x 0, opaque), "hidden" (at x 50, transparent), or what it is.
    std::string visibility() const;

    void pin(const std::optional<std::string>& bundleIdentifier);
    // Hides the window and lets its slide out end.
    void hideWindow();
    // Lets the answer to a pin play out: the hosted application turns its windows to the
    // notice's orientation and the in-app client reports the rotation back, which lays the
    // window out again.
    void settle() { run("wait 1"); }
    // Pins an application and taps the window open onto it, at rest.
    void pinAndOpen(const std::string& bundleIdentifier);
    // What the inspector shows of an installed application (running, scene, hosting), or null.
    nlohmann::json applicationState(const std::string& bundleIdentifier) const;
    // The front application's bundle identifier, or none on the home screen.
    std::optional<std::string> front() const;

    // Where the output stands now; traces() reads from such a mark on.
    std::size_t mark() const { return outputLines().size(); }
    // The traced events of the given kinds ("launch", "hosting", "home", "darwin") since the
    // mark, without their "trace: " prefix, joined with "|".
    std::string traces(std::size_t from = 0,
                       std::initializer_list<std::string_view> kinds = {"launch", "hosting", "home"}) const;
    // How many log lines read exactly `text`.
    long logCount(const std::string& text) const;

    // Tells `note` the selector of every home-button message SpringBoard is sent
    // ("_handleMenuButtonEvent", "_simulateHomeButtonPressWithCompletion:") before it goes on.
    void spyOnHomePresses(std::function<void(const std::string& selector)> note);

private:
    std::function<void(const std::string&)> homePressNote_;
    platform::Slot<SpringBoard, void(std::function<void()>)> simulatedPress_;
    platform::Slot<SpringBoard, void()> menuButtonEvent_;
};

}  // namespace testing_support
