/*
 * Builds a bare SpringBoard device for touch tests and turns recogniser actions and scroll-view
 * delegate calls into "|"-joined trace strings, so a test checks the order of calls by comparing
 * one string. The constructor installs the SpringBoard process and runs UIApplicationMain before
 * making the action target in that process. makeWindow, addView and addScrollView then build view
 * trees there, and every scroll view reports to the shared recorder_.
 */
#include "platform/touch/TouchFixture.h"

#include "runtime/Message.h"
#include "uikit/UIApplication.h"

#include <sstream>

namespace touch_testing {

void append(std::string& trace, const std::string& token) {
    // The bar goes only between tokens: appending "a" then "b" to an empty trace gives "a|b".
    trace += (trace.empty() ? "" : "|") + token;
}

std::string describe(CGPoint point) {
    std::ostringstream text;
    // Uses the stream's default formatting, so (10, 20.5) becomes "10,20.5".
    text << point.x << "," << point.y;
    return text.str();
}

void ActionTarget::registerMethods(platform::ObjCClass& cls) {
    using platform::Message;
    Message<ActionTarget, void()>{"tapped"}.define(cls, [](ActionTarget& t) { append(t.trace, "tap"); });
    Message<ActionTarget, void()>{"swiped"}.define(cls, [](ActionTarget& t) { append(t.trace, "swipe"); });
    Message<ActionTarget, void(Ref<UIGestureRecognizer>)>{"held:"}.define(
        cls, [](ActionTarget& t, Ref<UIGestureRecognizer> recognizer) {
            // The state is traced as its integer value and the location is asked for with nullptr
            // as the view.
            append(t.trace, "hold:" + std::to_string(recognizer->state()) + "@" +
                                describe(recognizer->locationInView(nullptr)));
            // The handler runs after the token is appended, so any state it forces shows only in
            // later traces.
            if (t.onHold) t.onHold(*recognizer);
        });
}

void ScrollRecorder::scrollViewDidScroll(const Ref<UIScrollView>& scrollView) {
    // Only the first of consecutive didScroll calls adds a token, while every offset is still
    // recorded below.
    if (!trace.ends_with("scroll")) append(trace, "scroll");
    offsets.push_back(scrollView->contentOffset());
}

void ScrollRecorder::scrollViewWillBeginDragging(const Ref<UIScrollView>&) {
    append(trace, "willBeginDragging");
}

void ScrollRecorder::scrollViewWillEndDraggingWithVelocityTargetContentOffset(
    const Ref<UIScrollView>&, CGPoint velocity, CGPoint* target) {
    // Traces the target as the scroll view proposed it, before any retarget replaces it.
    append(trace, "willEndDragging:" + describe(*target));
    releaseVelocity = velocity;
    // Writing through the pointer is how the delegate changes where the deceleration ends.
    if (retarget) *target = *retarget;
}

void ScrollRecorder::scrollViewDidEndDraggingWillDecelerate(const Ref<UIScrollView>&,
                                                            bool decelerate) {
    append(trace, decelerate ? "didEndDragging:decelerate" : "didEndDragging:stop");
}

void ScrollRecorder::scrollViewDidEndDecelerating(const Ref<UIScrollView>&) {
    append(trace, "didEndDecelerating");
}

void ScrollRecorder::scrollViewDidEndScrollingAnimation(const Ref<UIScrollView>&) {
    append(trace, "didEndScrollingAnimation");
}

// root_ is declared before device_, so the directory exists when the device is built over its
// path.
TouchFixture::TouchFixture() : device_(root_.path(), platform::DeviceConfig{}) {
    auto process = std::make_unique<platform::Process>(
        device_, "com.apple.springboard", "SpringBoard",
        std::vector<std::string>{"com.apple.springboard"});
    device_.setSpringBoard(std::move(process));
    platform::UIApplicationMain(springBoard(), springBoard().make<UIApplication>());
    target_ = springBoard().make<ActionTarget>();
}

Ref<UIWindow> TouchFixture::makeWindow(double level, CGRect frame) {
    auto window = springBoard().make<UIWindow>(frame);
    window->setWindowLevel(level);
    window->setHidden(false);
    windows_.push_back(window);
    return window;
}

Ref<UIView> TouchFixture::addView(const Ref<UIView>& parent, CGRect frame) {
    auto view = springBoard().make<UIView>(frame);
    parent->addSubview(view);
    return view;
}

Ref<UIScrollView> TouchFixture::addScrollView(const Ref<UIView>& parent, CGRect frame,
                                              CGSize content) {
    auto scrollView = springBoard().make<UIScrollView>(frame);
    scrollView->setContentSize(content);
    // Every scroll view made here shares one recorder, so its trace interleaves calls from all of
    // them.
    scrollView->setDelegate(recorder_);
    parent->addSubview(scrollView);
    return scrollView;
}

}  // namespace touch_testing
