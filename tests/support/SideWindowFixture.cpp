/*
 * Implements the side-window fixture's helpers over the device fixture's simulator commands,
 * inspector snapshot and captured output. window() throws until SpringBoard has made its side
 * window, so the pinning and hiding helpers need bootUnlocked first. Each query reads state afresh
 * when it is called. spyOnHomePresses installs two SpringBoard wrappers that capture the fixture,
 * call its stored note and then the saved implementations.
 */
#include "support/SideWindowFixture.h"

#include "support/TestReplacements.h"

#include "TWWindow.h"

#include "springboard/SBApplication.h"
#include "springboard/SpringBoard.h"

#include <algorithm>
#include <stdexcept>

namespace testing_support {

// The preference is set before booting, so it is already in place when the device starts.
void SideWindowFixture::bootUnlocked(std::initializer_list<std::string> setUp) {
    run("prefs set hasBeenLaunchedBefore bool YES");
    bootWithWindowShown(setUp);
    // The grabber strip's starting scroll has ended.
    run({"unlock", "wait 1"});
}

// Throws rather than returning null, so a test that reaches for the window before boot fails with
// a message.
tarnwick::TWWindow& SideWindowFixture::window() const {
    tarnwick::TWWindow* window = sideWindow();
    if (!window) throw std::logic_error("SpringBoard made no side window");
    return *window;
}

// The comparisons are exact, so only the two resting states get a name; mid-slide, x 25 and alpha
// 0.5 give "root view x 25.000000, alpha 0.500000", since std::to_string prints six decimals.
std::string SideWindowFixture::visibility() const {
    const nlohmann::json state = windowState();
    const double x = state["rootView"]["frame"][0].get<double>(), alpha = state["alpha"].get<double>();
    if (x == 0 && alpha == 1) return "shown";
    if (x == 50 && alpha == 0) return "hidden";
    return "root view x " + std::to_string(x) + ", alpha " + std::to_string(alpha);
}

void SideWindowFixture::pin(const std::optional<std::string>& bundleIdentifier) {
    window().pinAppWithBundleIdentifier(bundleIdentifier);
}

void SideWindowFixture::hideWindow() {
    window().hide();
    run("wait 1");
}

void SideWindowFixture::pinAndOpen(const std::string& bundleIdentifier) {
    pin(bundleIdentifier);
    run({"tap @TWGrabber", "wait 1"});
    if (!window().isOpen()) ADD_FAILURE() << "the window did not open onto " << bundleIdentifier;
}

nlohmann::json SideWindowFixture::applicationState(const std::string& bundleIdentifier) const {
    const nlohmann::json state = inspect();
    // The first entry with a matching identifier wins; if none matches, the result is JSON null.
    for (const nlohmann::json& application : state["springboard"]["applications"])
        if (application["bundleIdentifier"] == bundleIdentifier) return application;
    return nullptr;
}

std::optional<std::string> SideWindowFixture::front() const {
    const Ref<SpringBoard> board = springboard::springBoardApplication(device());
    const Ref<SBApplication> front = board ? board->_accessibilityFrontMostApplication() : nullptr;
    return front ? std::optional<std::string>(front->bundleIdentifier()) : std::nullopt;
}

// The kind is the event up to its first space, or the whole event when it has none. For example,
// the lines "trace: launch B suspended", "other" and "trace: hosting B on" with the default kinds
// give "launch B suspended|hosting B on".
std::string SideWindowFixture::traces(std::size_t from, std::initializer_list<std::string_view> kinds) const {
    const std::string_view prefix = "trace: ";
    const auto lines = outputLines();
    std::string joined;
    for (std::size_t i = from; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (!line.starts_with(prefix)) continue;
        const std::string_view event = line.substr(prefix.size());
        const std::string_view kind = event.substr(0, event.find(' '));
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
            joined += (joined.empty() ? "" : "|") + std::string(event);
    }
    return joined;
}

long SideWindowFixture::logCount(const std::string& text) const {
    const auto lines = logLines();
    return std::count(lines.begin(), lines.end(), text);
}

void SideWindowFixture::spyOnHomePresses(std::function<void(const std::string&)> note) {
    // Stored before hooking, because each wrapper reads it on every call; each slot receives the
    // implementation its wrapper forwards to, so SpringBoard still handles the press.
    homePressNote_ = std::move(note);
    platform::ObjCClass* springBoardClass = springBoard().runtime().lookUpClass(SpringBoard::className);
    testing_support::replaceForTest(
        springBoardClass, SpringBoard::kSimulateHomeButtonPressWithCompletion,
        [this](SpringBoard& self, std::function<void()> completion) {
            homePressNote_(std::string(SpringBoard::kSimulateHomeButtonPressWithCompletion.selector));
            simulatedPress_(self, std::move(completion));
        },
        &simulatedPress_);
    testing_support::replaceForTest(
        springBoardClass, SpringBoard::kHandleMenuButtonEvent,
        [this](SpringBoard& self) {
            homePressNote_(std::string(SpringBoard::kHandleMenuButtonEvent.selector));
            menuButtonEvent_(self);
        },
        &menuButtonEvent_);
}

}  // namespace testing_support
