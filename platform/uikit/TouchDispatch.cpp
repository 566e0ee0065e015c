/*
 * Maps a screen point into each window, picks the window and view a finger lands on, and runs one
 * finger's touch through the gesture recognisers and scroll views above that view. hitTestScreen
 * tries windows from the last in the list back to the first, each through screenToWindowTransform,
 * and begin turns its hit into a UITouch and a TouchSequence. The constructor collects the
 * watchers once; move, end and cancel then feed the same touch to them in a fixed order. won_
 * stops any later drag once a gesture has won, and finished_ makes the first end or cancel the
 * last report, the destructor's included.
 */
#include "uikit/TouchDispatch.h"

#include "runtime/Device.h"
#include "runtime/Process.h"
#include "uikit/ScreenGeometry.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITouch.h"
#include "uikit/UIWindow.h"

namespace platform {

CGAffineTransform screenToWindowTransform(const UIWindow& window, const ScreenSpace& screen) {
    // Screen coordinates go onto the portrait panel, then back out through the window's own
    // interface orientation; when the window stands in the screen's orientation the two cancel and
    // this part is the identity.
    const CGAffineTransform screenToContext =
        CGAffineTransformConcat(interfaceToPanel(screen.orientation, screen.panel),
                                CGAffineTransformInvert(interfaceToPanel(
                                    window.interfaceOrientation(), screen.panel)));
    // Concat applies its first transform first, so the window's superview transform is undone
    // last, landing the point in the window's bounds.
    return CGAffineTransformConcat(screenToContext,
                                   CGAffineTransformInvert(window.transformToSuperview()));
}

std::optional<ScreenHit> hitTestScreen(const std::vector<Ref<UIWindow>>& windows, const ScreenSpace& screen,
                                       CGPoint point) {
    // The last window in the list is the topmost, so it is asked first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const Ref<UIWindow>& window = *it;
        if (!window) continue;
        const CGAffineTransform toWindow = screenToWindowTransform(*window, screen);
        const CGPoint location = CGPointApplyAffineTransform(point, toWindow);
        // The first window whose hit test returns a view wins; its transform is kept so every
        // later move maps the same way.
        if (Ref<UIView> view = window->hitTest(location, window->process().make<UIEvent>()))
            return ScreenHit{window, std::move(view), toWindow};
    }
    return std::nullopt;
}

std::unique_ptr<TouchSequence> TouchSequence::begin(const std::vector<Ref<UIWindow>>& windows,
                                                    const ScreenSpace& screen, CGPoint point,
                                                    std::uint64_t tapCount, double pressure) {
    std::optional<ScreenHit> hit = hitTestScreen(windows, screen, point);
    // No window took the finger: the caller gets no sequence and the finger is ignored.
    if (!hit) return nullptr;
    Process& process = hit->window->process();
    // The touch starts in window coordinates, stamped with the device clock.
    auto touch = process.make<UITouch>(hit->window, CGPointApplyAffineTransform(point, hit->screenToWindow),
                                       process.device().scheduler().now());
    touch->setTapCount(tapCount);
    touch->setPreviousPressure(pressure);
    touch->setView(hit->view);
    return std::unique_ptr<TouchSequence>(new TouchSequence(hit->window, touch, hit->screenToWindow));
}

TouchSequence::TouchSequence(Ref<UIWindow> window, Ref<UITouch> touch,
                             CGAffineTransform screenToWindow)
    : window_(std::move(window)), touch_(std::move(touch)), screenToWindow_(screenToWindow) {
    // What follows another finger that is still down is left to it.
    for (Ref<UIView> v = touch_->view(); v; v = v->superview()) {
        // Walking up from the hit view puts its own recognisers first and scroll views innermost
        // first; disabled recognisers and watchers bound to another finger are left out.
        for (const auto& recognizer : v->gestureRecognizers())
            if (recognizer->isEnabled() && !recognizer->followsFingerDown()) recognizers_.push_back(recognizer);
        if (auto scrollView = std::dynamic_pointer_cast<UIScrollView>(v); scrollView && !scrollView->followsFingerDown())
            scrollViews_.push_back(scrollView);
    }
    // Scroll views hear the start first, then each recogniser, whose callback reports a win to
    // recognized on this sequence.
    for (const auto& scrollView : scrollViews_) scrollView->touchBegan(*touch_);
    for (const auto& recognizer : recognizers_)
        recognizer->touchesBegan(touch_, [this](UIGestureRecognizer& winner) { recognized(winner); });
}

TouchSequence::~TouchSequence() {
    if (finished_) return;
    // Unlike cancel, the recognisers are only told to fail, and scroll views hear nothing.
    for (const auto& recognizer : recognizers_) recognizer->fail();
    // Quietly gone, so that what followed it takes the next finger; the touch's own time and
    // place, since its process may have ended.
    touch_->update(UITouchPhaseCancelled, touch_->locationInView(nullptr), touch_->timestamp());
}

Ref<UIView> TouchSequence::view() const { return touch_->view(); }

double TouchSequence::now() const { return window_->process().device().scheduler().now(); }

void TouchSequence::recognized(const UIGestureRecognizer& winner) {
    // Setting won_ keeps startDragIfMoved from running on later moves; the winner itself is left
    // to go on.
    won_ = true;
    for (const auto& recognizer : recognizers_)
        if (recognizer.get() != &winner) recognizer->fail();
}

void TouchSequence::startDragIfMoved() {
    // Scroll views are innermost first, so the innermost one that reports a drag axis wins and the
    // others never start.
    for (const auto& scrollView : scrollViews_) {
        const auto axis = scrollView->dragAxis();
        if (!axis) continue;
        won_ = true;
        // A drag wins the touch outright, so every recogniser fails.
        for (const auto& recognizer : recognizers_) recognizer->fail();
        scrollView->beginDragging(*axis);
        return;
    }
}

void TouchSequence::move(CGPoint point, double pressure) {
    if (finished_) return;
    touch_->setPreviousPressure(pressure);
    // The touch is updated before anyone hears the move, so recognisers and scroll views read the
    // new location and time.
    touch_->update(UITouchPhaseMoved, CGPointApplyAffineTransform(point, screenToWindow_), now());
    // Recognisers that failed or finished ignore the touch, so every one can be told.
    for (const auto& recognizer : recognizers_) recognizer->touchesMoved(*touch_);
    for (const auto& scrollView : scrollViews_) scrollView->touchMoved(*touch_);
    // A scroll view may claim the touch only while nothing has won; after a recogniser wins,
    // scroll views still hear moves but never drag.
    if (!won_) startDragIfMoved();
}

void TouchSequence::end() { finish(UITouchPhaseEnded); }

void TouchSequence::cancel() { finish(UITouchPhaseCancelled); }

void TouchSequence::finish(std::int64_t phase) {
    // A second end or cancel does nothing, and the destructor then reports nothing more.
    if (finished_) return;
    finished_ = true;
    // The touch stays where it last was; only its phase and time change.
    touch_->update(phase, touch_->locationInView(nullptr), now());
    for (const auto& recognizer : recognizers_) {
        if (phase == UITouchPhaseCancelled)
            recognizer->touchesCancelled(*touch_);
        else
            recognizer->touchesEnded(*touch_);
    }
    // Scroll views get touchEnded whatever the phase.
    for (const auto& scrollView : scrollViews_) scrollView->touchEnded(*touch_);
}

}  // namespace platform
