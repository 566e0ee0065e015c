// A finger on the screen: taps, drags and swipes, at points in screen coordinates of the
// current interface orientation.
#include "Command.h"
#include "Simulator.h"

#include "device/Touchscreen.h"

namespace sim {

namespace {

// How far a swipe moves the finger.
constexpr double kSwipeDistance = 100;
constexpr double kDefaultDragSeconds = 0.25;

// A point given as "X Y", or as "@CLASS": the centre of the first visible view of that
// runtime class. `used` tells how many words it took.
CGPoint screenPoint(platform::Touchscreen& screen, const Words& words, std::size_t index, std::size_t& used) {
    if (index < words.size() && words[index].starts_with("@")) {
        used = 1;
        const std::string className = words[index].substr(1);
        auto centre = screen.centerOfFirstVisibleView(className);
        if (!centre) throw ScenarioError("no visible view of the class " + className + " is on the screen");
        return *centre;
    }
    if (index + 1 >= words.size()) throw ScenarioError("a point is X Y or @CLASS");
    used = 2;
    return {parseNumber(words[index], "X"), parseNumber(words[index + 1], "Y")};
}

void tap(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 3);
    platform::Touchscreen& screen = simulator.touchscreen(command.name);
    std::size_t used = 0;
    const CGPoint point = screenPoint(screen, words, 1, used);
    if (1 + used != words.size()) throw ScenarioError("usage: " + command.usage);
    screen.tap(point);
}

void drag(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 4, 6);
    platform::Touchscreen& screen = simulator.touchscreen(command.name);
    std::size_t used = 0;
    const CGPoint start = screenPoint(screen, words, 1, used);
    const std::size_t rest = 1 + used;
    if (words.size() < rest + 2 || words.size() > rest + 3) throw ScenarioError("usage: " + command.usage);
    const CGPoint delta{parseNumber(words[rest], "DX"), parseNumber(words[rest + 1], "DY")};
    const double seconds =
        words.size() == rest + 3 ? parseNumber(words[rest + 2], "the duration") : kDefaultDragSeconds;
    if (seconds <= 0) throw ScenarioError("the duration must be positive");
    screen.drag(start, delta, seconds);
}

void swipe(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 3, 4);
    if (words[1] != "right") throw ScenarioError("usage: " + command.usage);
    platform::Touchscreen& screen = simulator.touchscreen(command.name);
    std::size_t used = 0;
    const CGPoint start = screenPoint(screen, words, 2, used);
    if (2 + used != words.size()) throw ScenarioError("usage: " + command.usage);
    screen.swipe(start, {kSwipeDistance, 0});
}

// press X Y|@CLASS SECONDS [DX DY [SECONDS]] [force=F]: a long press that may then move and
// press hard before it lifts.
void press(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 3, 8);
    platform::Touchscreen& screen = simulator.touchscreen(command.name);
    Words rest = words;
    double pressure = 0;
    if (rest.back().starts_with("force=")) {
        pressure = parseNumber(rest.back().substr(6), "the force");
        rest.pop_back();
    }
    std::size_t used = 0;
    const CGPoint start = screenPoint(screen, rest, 1, used);
    std::size_t next = 1 + used;
    if (next >= rest.size()) throw ScenarioError("usage: " + command.usage);
    const double hold = parseNumber(rest[next++], "the time held");
    CGPoint delta{};
    double moveSeconds = 0;
    if (next < rest.size()) {
        if (next + 1 >= rest.size()) throw ScenarioError("usage: " + command.usage);
        delta = {parseNumber(rest[next], "DX"), parseNumber(rest[next + 1], "DY")};
        next += 2;
        moveSeconds = next < rest.size() ? parseNumber(rest[next++], "the duration") : kDefaultDragSeconds;
    }
    if (next != rest.size() || hold < 0 || moveSeconds < 0 || pressure < 0)
        throw ScenarioError("usage: " + command.usage);
    screen.drag(start, delta, moveSeconds, hold, pressure);
}

}  // namespace

std::vector<Command> touchCommands() {
    return {
        {"tap", "tap X Y | tap @CLASS",
         "tap a point, or the centre of the first visible view of a runtime class (e.g. @TWGrabber), "
         "in screen coordinates of the current interface orientation",
         false, tap},
        {"drag", "drag X Y DX DY [SECONDS] | drag @CLASS DX DY [SECONDS]",
         "a pan at 60 Hz by DX, DY over SECONDS (default 0.25), released with its last velocity", false, drag},
        {"swipe", "swipe right X Y | swipe right @CLASS", "a quick swipe to the right from a point", false,
         swipe},
        {"press", "press X Y|@CLASS SECONDS [DX DY [SECONDS]] [force=F]",
         "hold a finger down for SECONDS, then optionally move it by DX, DY at 60 Hz and press with "
         "force F (a hard press is above 800), then lift",
         false, press},
    };
}

}  // namespace sim
