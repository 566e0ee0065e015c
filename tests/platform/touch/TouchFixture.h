// A bare phone for touch tests: a device over a temporary root whose SpringBoard process
// has no home screen, only the windows a test makes, and a touchscreen over them. Actions
// of recognisers and scroll-view delegate calls land in trace strings.
#pragma once

#include "TemporaryDirectory.h"

#include "device/Phone.h"
#include "device/Touchscreen.h"
#include "runtime/Process.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace touch_testing {

inline constexpr CGRect kScreen{{0, 0}, {375, 667}};

// Appends "|" and a token to a trace, the first without the bar.
void append(std::string& trace, const std::string& token);
std::string describe(CGPoint point);

// The target of recognisers' actions: "tapped" → "tap", "swiped" → "swipe", "held:" →
// "hold:STATE@X,Y" with the finger in window coordinates.
class ActionTarget : public NSObject {
public:
    static constexpr const char* className = "TouchTestTarget";
    using Super = NSObject;
    static void registerMethods(platform::ObjCClass& cls);

    std::string trace;
    // Runs after "held:" is traced: a handler that forces the recogniser's state.
    std::function<void(UIGestureRecognizer&)> onHold;
};

// Records delegate calls; a run of scrollViewDidScroll: calls is one "scroll" token, and
// every offset it reported is kept.
class ScrollRecorder : public UIScrollViewDelegate {
public:
    void scrollViewDidScroll(const Ref<UIScrollView>& scrollView) override;
    void scrollViewWillBeginDragging(const Ref<UIScrollView>&) override;
    void scrollViewWillEndDraggingWithVelocityTargetContentOffset(const Ref<UIScrollView>&,
                                                                  CGPoint velocity,
                                                                  CGPoint* target) override;
    void scrollViewDidEndDraggingWillDecelerate(const Ref<UIScrollView>&, bool decelerate) override;
    void scrollViewDidEndDecelerating(const Ref<UIScrollView>&) override;
    void scrollViewDidEndScrollingAnimation(const Ref<UIScrollView>&) override;

    std::string trace;
    std::vector<CGPoint> offsets;
    CGPoint releaseVelocity{};
    // Where the delegate moves the target at the release, when set.
    std::optional<CGPoint> retarget;
};

class TouchFixture : public ::testing::Test {
protected:
    TouchFixture();

    platform::Process& springBoard() { return *device_.springBoard(); }
    // A shown SpringBoard window at a level.
    Ref<UIWindow> makeWindow(double level, CGRect frame = kScreen);
    Ref<UIView> addView(const Ref<UIView>& parent, CGRect frame);
    template <class R> Ref<R> addRecognizer(const Ref<UIView>& view, const char* action) {
        auto recognizer = springBoard().make<R>(target_, action);
        view->addGestureRecognizer(recognizer);
        return recognizer;
    }
    // A scroll view with content of the given size, its delegate the recorder.
    Ref<UIScrollView> addScrollView(const Ref<UIView>& parent, CGRect frame, CGSize content);

    sim::TemporaryDirectory root_;
    platform::Phone device_;
    platform::Touchscreen screen_{device_};
    Ref<ActionTarget> target_;
    Ref<ScrollRecorder> recorder_ = std::make_shared<ScrollRecorder>();
    std::vector<Ref<UIWindow>> windows_;
};

}  // namespace touch_testing
