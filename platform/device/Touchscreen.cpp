/*
 * Drives one simulated finger. touchDown starts a TouchSequence on the windows SpringBoard reports
 * for the screen, and touchMove and lift feed that sequence. tap, drag, swipe and press chain
 * these steps while advancing the device clock between them. A tap count carries over from the
 * previous lift when the next touch comes soon and close enough. Before each move, interruption or
 * lift, the sequence is dropped if its window belongs to no application process or SpringBoard.
 * The query helpers find and locate views without touching anything, using the same screen space
 * and hit test.
 */
#include "device/Touchscreen.h"

#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/SpringBoard.h"
#include "uikit/ScreenGeometry.h"
#include "uikit/UIApplication.h"
#include "uikit/UITouch.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The number of 60 Hz steps in a stretch of time: at least one.
int framesIn(double seconds) {
    // The negated test also catches NaN, so zero, negative and NaN durations all give one frame.
    if (!(seconds > 0)) return 1;
    // 0.25 s is 15 frames and 0.1 s is 6; 0.001 s rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(seconds / Touchscreen::kFrameInterval)));
}

// A hidden layer or an alpha of 0 hides the view and, below, its whole subtree.
bool isShown(const UIView& view) { return !view.layer().hidden && view.alpha() > 0; }

// Topmost first: the subviews from the top of the stack down, each before its superview.
Ref<UIView> firstShownViewOfClass(const Ref<UIView>& view, const std::string& className) {
    if (!isShown(*view)) return nullptr;
    const auto& subviews = view->subviews();
    // The last subview is drawn on top, so it is searched first, and the view itself only after
    // all its descendants.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (Ref<UIView> found = firstShownViewOfClass(*it, className)) return found;
    return view->isKindOfClassNamed(className) ? view : nullptr;
}

}  // namespace

Touchscreen::Touchscreen(Device& device) : device_(device) {}

Touchscreen::~Touchscreen() = default;

ScreenSpace Touchscreen::screen() const {
    return {springboard::screenOrientation(device_), device_.config().screenSize};
}

bool Touchscreen::isOnScreen(CGPoint point) const {
    const ScreenSpace space = screen();
    return CGRectContainsPoint({{0, 0}, interfaceSize(space.orientation, space.panel)}, point);
}

bool Touchscreen::touchDown(CGPoint point, double pressure) {
    // Refused while the finger is down, even when it is down on nothing, since finger_ stays set
    // until a lift.
    if (finger_ || !isOnScreen(point)) return false;
    const ScreenSpace space = screen();
    const double now = device_.scheduler().now();
    std::uint64_t tapCount = 1;
    // After a lift at 1.0 s with tap count 1, having come down at (100,100), a touch at 1.2 s at
    // (105,103) is about 5.8 away and 0.2 s later, so it gets tap count 2.
    if (lastLift_ && now - lastLift_->time <= kMultiTapInterval &&
        std::hypot(point.x - lastLift_->downPoint.x, point.y - lastLift_->downPoint.y) <=
            kMultiTapDistance)
        tapCount = lastLift_->tapCount + 1;
    finger_ = point;
    // Kept apart from finger_, which follows moves, because the next touch's tap count compares
    // against where this one came down.
    downPoint_ = point;
    sequence_ = TouchSequence::begin(springboard::screenWindows(device_), space, point, tapCount, pressure);
    return true;
}

void Touchscreen::interruptTouch() {
    dropTouchOfEndedProcess();
    // Moved out first, so sequence_ is already empty while the cancel reports run; finger_ stays
    // set, so later moves reach nothing until the lift.
    if (const std::unique_ptr<TouchSequence> sequence = std::move(sequence_)) sequence->cancel();
}

void Touchscreen::touchMove(CGPoint point, double pressure) {
    if (!finger_) return;
    finger_ = point;
    // The finger position updates even when no sequence is left to report it.
    dropTouchOfEndedProcess();
    if (sequence_) sequence_->move(point, pressure);
}

void Touchscreen::slideTo(CGPoint point, double seconds) {
    const CGPoint from = finger_.value_or(point);
    // framesIn gives 1 for 0 seconds, so this guard is what makes 0 mean no steps.
    const int steps = seconds > 0 ? framesIn(seconds) : 0;
    for (int step = 1; step <= steps; ++step) {
        device_.advance(kFrameInterval);
        // Runs from 1/steps to exactly 1, so the last step lands on `point`; with the finger up,
        // `from` is `point` and each step moves in place.
        const double done = static_cast<double>(step) / steps;
        touchMove({std::lerp(from.x, point.x, done), std::lerp(from.y, point.y, done)});
    }
}

void Touchscreen::touchUp() { lift(false); }

void Touchscreen::touchCancel() { lift(true); }

void Touchscreen::lift(bool cancelled) {
    if (!finger_) return;
    // Cleared before the reports run, so a handler may call touchDown again.
    finger_.reset();
    dropTouchOfEndedProcess();
    // The sequence goes before its last reports run, so that a handler may touch again.
    const std::unique_ptr<TouchSequence> sequence = std::move(sequence_);
    if (!sequence) return;
    // Recorded only when there was a sequence, and for a cancelled lift as well as an ended one.
    lastLift_ = Lift{downPoint_, device_.scheduler().now(), sequence->touch()->tapCount()};
    if (cancelled)
        sequence->cancel();
    else
        sequence->end();
}

void Touchscreen::dropTouchOfEndedProcess() {
    if (!sequence_) return;
    const Ref<UIWindow> window = sequence_->window();
    // SpringBoard may be absent; the null check below skips it.
    std::vector<Process*> processes = device_.applicationProcesses();
    processes.push_back(device_.springBoard());
    for (Process* process : processes)
        if (process)
            for (const Ref<UIWindow>& live : UIApplication::windows(*process))
                if (live == window) return;
    // Dropped without a cancel, since no process is left to hear it.
    sequence_.reset();
}

Ref<UIView> Touchscreen::touchedView() const { return sequence_ ? sequence_->view() : nullptr; }

void Touchscreen::tap(CGPoint point) {
    // A refused touch advances no time.
    if (!touchDown(point)) return;
    device_.advance(kTapDuration);
    touchUp();
}

void Touchscreen::drag(CGPoint start, CGPoint delta, double seconds, double holdFirst, double pressure) {
    if (!touchDown(start)) return;
    if (holdFirst > 0) device_.advance(holdFirst);
    const CGPoint end{start.x + delta.x, start.y + delta.y};
    slideTo(end, seconds);
    // The extra event repeats the end point with the force, so the last movement happens before
    // it.
    if (pressure > 0) touchMove(end, pressure);
    touchUp();
}

void Touchscreen::swipe(CGPoint start, CGPoint delta) { drag(start, delta, kSwipeDuration); }

void Touchscreen::press(CGPoint point, double seconds, double pressure) {
    // A zero-second slide does nothing, so the hold is the whole press.
    drag(point, {0, 0}, 0, seconds, pressure);
}

Ref<UIView> Touchscreen::firstVisibleView(const std::string& runtimeClassName) const {
    const auto windows = springboard::screenWindows(device_);
    // The last window is the topmost, so it is searched first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (Ref<UIView> view = firstShownViewOfClass(*it, runtimeClassName)) return view;
    return nullptr;
}

CGPoint Touchscreen::centerOnScreen(const UIView& view) const {
    const CGRect b = view.bounds();
    // Converting to no view yields the point in window coordinates, which the inverted
    // screen-to-window transform then maps to the screen.
    const CGPoint inWindow = view.convertPointToView({CGRectGetMidX(b), CGRectGetMidY(b)}, nullptr);
    const Ref<UIWindow> window = view.window();
    // A view in no window gets the converted point back unchanged.
    if (!window) return inWindow;
    return CGPointApplyAffineTransform(inWindow,
                                       CGAffineTransformInvert(screenToWindowTransform(*window, screen())));
}

std::optional<CGPoint> Touchscreen::centerOfFirstVisibleView(const std::string& runtimeClassName) const {
    const Ref<UIView> view = firstVisibleView(runtimeClassName);
    if (!view) return std::nullopt;
    return centerOnScreen(*view);
}

Ref<UIView> Touchscreen::viewAt(CGPoint point) const {
    // Off-screen points return early, before the hit test.
    if (!isOnScreen(point)) return nullptr;
    const std::optional<ScreenHit> hit = hitTestScreen(springboard::screenWindows(device_), screen(), point);
    return hit ? hit->view : nullptr;
}

}  // namespace platform
