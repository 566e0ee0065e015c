// Delivering one finger to the windows on the screen: which window and view take it, and
// which gesture wins it. The recognisers on the touched view and its ancestors watch the
// touch, and each scroll view among them acts as if its pan recogniser were there too. The
// first recogniser to recognise, or the innermost scroll view that starts dragging, wins:
// the other recognisers fail and hear nothing more, and no scroll view starts dragging. A
// second finger may come down while one is down; a recogniser or scroll view that follows
// the first one does not see the second.
#pragma once

#include "core/Geometry.h"
#include "core/UIOrientation.h"
#include "runtime/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class UIGestureRecognizer;
class UIScrollView;
class UITouch;
class UIView;
class UIWindow;

namespace platform {

// How the screen is seen: the interface orientation its coordinates stand in, and the
// portrait panel's size.
struct ScreenSpace {
    UIInterfaceOrientation orientation = UIInterfaceOrientationPortrait;
    CGSize panel;
};

// From a point of the screen to a window's own coordinates: onto the panel, into the
// window's display context (its interface orientation), then into its bounds.
CGAffineTransform screenToWindowTransform(const UIWindow& window, const ScreenSpace& screen);

// Where a finger coming down at a point of the screen lands: the window that takes it, the
// view its hit test returns, and the way from the screen into that window's coordinates.
struct ScreenHit {
    Ref<UIWindow> window;
    Ref<UIView> view;
    CGAffineTransform screenToWindow;
};

// The windows are given bottom to top; the topmost whose hit test returns a view takes the
// touch, and a window that returns none lets it through to those beneath. None when no window
// takes it.
std::optional<ScreenHit> hitTestScreen(const std::vector<Ref<UIWindow>>& windows, const ScreenSpace& screen,
                                       CGPoint point);

class TouchSequence {
public:
    // A finger comes down at a point of the screen: the window that hitTestScreen finds takes
    // the touch for its whole life. None when no window takes it. Times are read from the
    // device clock. The finger may press with a force from the start
    // (0 without force).
    static std::unique_ptr<TouchSequence> begin(const std::vector<Ref<UIWindow>>& windows,
                                                const ScreenSpace& screen, CGPoint point,
                                                std::uint64_t tapCount = 1, double pressure = 0);
    // Dropping a sequence whose finger is still down reports nothing; only the recognisers
    // still waiting fail, and the touch counts as cancelled from then on.
    ~TouchSequence();
    TouchSequence(const TouchSequence&) = delete;
    TouchSequence& operator=(const TouchSequence&) = delete;

    // The finger moves to a point of the screen, pressing with a force (0 without force).
    void move(CGPoint point, double pressure = 0);
    // The finger lifts where it last was. A cancelled touch releases a drag as a lift does.
    void end();
    void cancel();

    const Ref<UITouch>& touch() const { return touch_; }
    Ref<UIView> view() const;
    Ref<UIWindow> window() const { return window_; }

private:
    TouchSequence(Ref<UIWindow> window, Ref<UITouch> touch, CGAffineTransform screenToWindow);

    double now() const;
    void recognized(const UIGestureRecognizer& winner);
    void startDragIfMoved();
    void finish(std::int64_t phase);

    Ref<UIWindow> window_;
    Ref<UITouch> touch_;
    CGAffineTransform screenToWindow_;
    std::vector<Ref<UIGestureRecognizer>> recognizers_;  // the touched view's first
    std::vector<Ref<UIScrollView>> scrollViews_;         // innermost first
    bool won_ = false;
    bool finished_ = false;
};

}  // namespace platform
