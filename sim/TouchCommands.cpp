// A finger on the screen: taps, drags, swipes and presses that end within their line, and a
// finger that stays down across lines; at points in screen coordinates of the current
// interface orientation.
#include "Command.h"
#include "Simulator.h"

#include "device/Touchscreen.h"
#include "runtime/Runtime.h"
#include "uikit/UIView.h"

#include <optional>
#include <sstream>

namespace sim {

namespace {

// How far a swipe moves the finger.
constexpr double kSwipeDistance = 100;
constexpr double kDefaultDragSeconds = 0.25;

// A point as a line gives it: "X Y", or "@CLASS", the centre of the first visible view of
// that runtime class, found when the finger comes down.
struct PointWords {
    std::optional<std::string> className;
    CGPoint point{};
    std::size_t used = 0;  // how many words it took
};

PointWords parsePoint(const Words& words, std::size_t index) {
    if (index < words.size() && words[index].starts_with("@")) return {words[index].substr(1), {}, 1};
    if (index + 1 >= words.size()) throw ScenarioError("a point is X Y or @CLASS");
    return {std::nullopt, {parseNumber(words[index], "X", kLength), parseNumber(words[index + 1], "Y", kLength)}, 2};
}

CGPoint parseDistance(const Words& words, std::size_t index) {
    return {parseNumber(words[index], "DX", kLength), parseNumber(words[index + 1], "DY", kLength)};
}

// How long a finger slides: the word at `index` when the line has it, else the default.
double parseSlideSeconds(const Words& words, std::size_t index) {
    if (index >= words.size()) return kDefaultDragSeconds;
    const double seconds = parseNumber(words[index], "the duration", kDuration);
    if (seconds <= 0) throw ScenarioError("the duration must be positive");
    return seconds;
}

// A force: 0 or more; a hard press is above 800.
double parseForce(const std::string& word) {
    const double force = parseNumber(word, "the force");
    if (force < 0) throw ScenarioError("the force must be 0 or more, not " + quoteInput(word));
    return force;
}

// The line's last word when it is force=F, taken off the line; 0 without one.
double takeForce(Words& words) {
    if (words.size() < 2 || !words.back().starts_with("force=")) return 0;
    const double force = parseForce(words.back().substr(6));
    words.pop_back();
    return force;
}

// "X Y", as a line gives a point.
std::string describePoint(CGPoint point) {
    std::ostringstream text;
    text << point.x << " " << point.y;
    return text.str();
}

// A point where a finger may touch: on the screen.
CGPoint pointOnScreen(const platform::Touchscreen& screen, CGPoint point) {
    if (!screen.isOnScreen(point))
        throw CommandFailure("the point " + describePoint(point) + " is off the screen");
    return point;
}

// The centre of the first visible view of a class, where a finger coming down lands on it (or
// on a view it holds, or one that holds it): a view of no size, one whose centre is off the
// screen and one that another view covers there are no target.
CGPoint centreToTouch(const platform::Touchscreen& screen, const std::string& className) {
    const std::string what = "the first visible view of the class " + quoteInput(className);
    const Ref<UIView> view = screen.firstVisibleView(className);
    if (!view)
        throw CommandFailure("no visible view of the class " + quoteInput(className) + " is on the screen");
    const CGSize size = view->bounds().size;
    if (!(size.width > 0 && size.height > 0)) {
        std::ostringstream message;
        message << what << " has no size (" << size.width << " by " << size.height << " points)";
        throw CommandFailure(message.str());
    }
    const CGPoint centre = screen.centerOnScreen(*view);
    const std::string atCentre = "the centre " + describePoint(centre) + " of " + what;
    if (!screen.isOnScreen(centre)) throw CommandFailure(atCentre + " is off the screen");
    const Ref<UIView> touched = screen.viewAt(centre);
    if (!touched || (touched != view && !touched->isDescendantOfView(view.get()) &&
                     !view->isDescendantOfView(touched.get())))
        throw CommandFailure(
            "a touch at " + atCentre + " lands on " +
            (touched ? "a view of the class " + quoteInput(touched->objcClass().name()) : "nothing"));
    return centre;
}

// Where the finger comes down; a finger touches only the screen.
CGPoint touchPoint(const platform::Touchscreen& screen, const PointWords& where) {
    return where.className ? centreToTouch(screen, *where.className) : pointOnScreen(screen, where.point);
}

void tap(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 3);
    platform::Touchscreen& screen = simulator.touchscreen(command.name);
    const PointWords where = parsePoint(words, 1);
    if (1 + where.used != words.size()) throw ScenarioError("usage: " + command.usage);
    screen.tap(touchPoint(screen, where));
}

void drag(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 4, 6);
    platform::Touchscreen& screen = simulator.touchscreen(command.name);
    const PointWords where = parsePoint(words, 1);
    const std::size_t rest = 1 + where.used;
    if (words.size() < rest + 2 || words.size() > rest + 3) throw ScenarioError("usage: " + command.usage);
    const CGPoint delta = parseDistance(words, rest);
    screen.drag(touchPoint(screen, where), delta, parseSlideSeconds(words, rest + 2));
}

void swipe(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 3, 4);
    if (words[1] != "right") throw ScenarioError("usage: " + command.usage);
    platform::Touchscreen& screen = simulator.touchscreen(command.name);
    const PointWords where = parsePoint(words, 2);
    if (2 + where.used != words.size()) throw ScenarioError("usage: " + command.usage);
    screen.swipe(touchPoint(screen, where), {kSwipeDistance, 0});
}

// press X Y|@CLASS SECONDS [DX DY [SECONDS]] [force=F]: a long press that may then move and
// press hard before it lifts.
void press(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 3, 8);
    platform::Touchscreen& screen = simulator.touchscreen(command.name);
    Words rest = words;
    const double pressure = takeForce(rest);
    const PointWords where = parsePoint(rest, 1);
    std::size_t next = 1 + where.used;
    if (next >= rest.size()) throw ScenarioError("usage: " + command.usage);
    const double hold = parseNumber(rest[next++], "the time held", kDuration);
    CGPoint delta{};
    double moveSeconds = 0;
    if (next < rest.size()) {
        if (next + 1 >= rest.size()) throw ScenarioError("usage: " + command.usage);
        delta = parseDistance(rest, next);
        next += 2;
        moveSeconds = next < rest.size() ? parseNumber(rest[next++], "the duration", kDuration) : kDefaultDragSeconds;
    }
    if (next != rest.size()) throw ScenarioError("usage: " + command.usage);
    screen.drag(touchPoint(screen, where), delta, moveSeconds, hold, pressure);
}

// touch down X Y|@CLASS [force=F] | touch move X Y [SECONDS] | touch force F | touch up |
// touch cancel: a finger that stays down while the lines between run. There is one such
// finger: a second touch down, or a step with no finger down, is out of order.
void touch(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 5);
    platform::Touchscreen& finger = simulator.heldFinger(command.name);
    const std::string& step = words[1];
    auto usage = [&command] { return ScenarioError("usage: " + command.usage); };
    auto expectFingerDown = [&finger] {
        if (!finger.fingerLocation()) throw ScenarioError("no finger is down (touch down first)");
    };
    if (step == "down") {
        Words rest = words;
        const double pressure = takeForce(rest);
        const PointWords where = parsePoint(rest, 2);
        if (2 + where.used != rest.size()) throw usage();
        if (finger.fingerLocation())
            throw ScenarioError("a finger is down already (touch up or touch cancel first)");
        const CGPoint point = touchPoint(finger, where);
        if (!finger.touchDown(point, pressure))
            throw CommandFailure("the finger cannot come down at " + describePoint(point));
    } else if (step == "move") {
        if (words.size() < 4 || words.size() > 5 || words[2].starts_with("@")) throw usage();
        const PointWords where = parsePoint(words, 2);
        const double seconds = parseSlideSeconds(words, 4);
        expectFingerDown();
        finger.slideTo(pointOnScreen(finger, where.point), seconds);
    } else if (step == "force" && words.size() == 3) {
        const double pressure = parseForce(words[2]);
        expectFingerDown();
        finger.touchMove(*finger.fingerLocation(), pressure);
    } else if ((step == "up" || step == "cancel") && words.size() == 2) {
        expectFingerDown();
        if (step == "up") finger.touchUp();
        else finger.touchCancel();
    } else {
        throw usage();
    }
}

}  // namespace

std::vector<Command> touchCommands() {
    return {
        {"tap", "tap X Y | tap @CLASS",
         "tap a point, or the centre of the first visible view of a runtime class (e.g. @TWGrabber), "
         "in screen coordinates of the current interface orientation; a point off the screen, and a "
         "view of no size, with its centre off the screen or covered there by another view, are "
         "refused (as they are wherever a point or @CLASS is given)",
         false, tap},
        {"drag", "drag X Y DX DY [SECONDS] | drag @CLASS DX DY [SECONDS]",
         "a pan at 60 Hz by DX, DY over SECONDS (default 0.25), released with its last velocity", false, drag},
        {"swipe", "swipe right X Y | swipe right @CLASS", "a quick swipe to the right from a point", false,
         swipe},
        {"press", "press X Y|@CLASS SECONDS [DX DY [SECONDS]] [force=F]",
         "hold a finger down for SECONDS, then optionally move it by DX, DY at 60 Hz and press with "
         "force F (a hard press is above 800), then lift",
         false, press},
        {"touch",
         "touch down X Y|@CLASS [force=F] | touch move X Y [SECONDS] | touch force F | touch up | "
         "touch cancel",
         "a finger that stays down while the lines between run (wait, screenshot, inspect, any other): "
         "it comes down (pressing with force F), moves to X Y at 60 Hz over SECONDS (default 0.25), "
         "presses with force F where it is, lifts, or has its touch cancelled; a second touch down, or "
         "a step with no finger down, is a malformed line; taps, drags, swipes, presses and Settings "
         "taps meanwhile are a second finger, which nothing that follows the held one sees; lock "
         "cancels its touch, and the finger reaches nothing more until it lifts; a scenario that ends "
         "with the finger down lifts it and says so on standard error",
         false, touch},
    };
}

}  // namespace sim
