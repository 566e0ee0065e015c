// SpringBoard's keyboard: the will-show and will-hide notifications on its default centre,
// with the keyboard's frames for the device and the orientation, and the keyboard's window.
#include "platform/springboard/SpringBoardFixture.h"

#include "device/Phone.h"
#include "device/Touchscreen.h"
#include "foundation/NSNotificationCenter.h"
#include "runtime/Message.h"
#include "runtime/Process.h"
#include "springboard/Keyboard.h"
#include "springboard/ScreenComposition.h"
#include "springboard/SpringBoardViews.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <any>
#include <sstream>

namespace springboard_testing {
namespace {

// Formats a CGRect held in the any as "x,y,width,height"; a value of any other type gives "not a
// CGRect".
std::string describe(const std::any& value) {
    const CGRect* r = std::any_cast<CGRect>(&value);
    if (!r) return "not a CGRect";
    std::ostringstream text;
    text << r->origin.x << "," << r->origin.y << "," << r->size.width << "," << r->size.height;
    return text.str();
}

// Notes every keyboard notification it hears: its name and the begin and end frames.
class KeyboardListener : public NSObject {
public:
    // Name under which the class is registered in SpringBoard's runtime.
    static constexpr const char* className = "TestKeyboardListener";
    using Super = NSObject;

    // The selector "heard:", the same string given to addObserver below.
    static constexpr platform::Message<KeyboardListener, void(Ref<NSNotification>)> kHeard{"heard:"};
    static void registerMethods(platform::ObjCClass& cls) {
        // Appends one entry per notification: its name, then the begin frame, "->" and the end
        // frame.
        kHeard.define(cls, [](KeyboardListener& self, Ref<NSNotification> notification) {
            const auto& info = notification->userInfo;
            auto frame = [&](const char* key) {
                // A user-info key that is absent is written "missing" instead of a frame.
                auto it = info.find(key);
                return it == info.end() ? std::string("missing") : describe(it->second);
            };
            // Entries are joined with "|", the first one without a separator.
            self.heard += (self.heard.empty() ? "" : "|") + notification->name + " " +
                          frame(UIKeyboardFrameBeginUserInfoKey) + " -> " + frame(UIKeyboardFrameEndUserInfoKey);
        });
    }

    // Everything heard so far, in order of arrival.
    std::string heard;
};

using Keyboard = SpringBoardFixture;

// The end frame's y is the screen height less the keyboard's; for the portrait phone 667 − 216 =
// 451, and in landscape 375 − 162 = 213 with the sides swapped.
TEST_F(Keyboard, PostsItsFramesForTheDeviceAndTheOrientation) {
    const struct {
        const char* setUp;
        std::vector<std::string> afterBoot;
        const char* expected;
    } cases[] = {
        {"device phone 375x667", {},
         "UIKeyboardWillShowNotification 0,667,375,216 -> 0,451,375,216|"
         "UIKeyboardWillHideNotification 0,451,375,216 -> 0,667,375,216"},
        {"device phone 375x667", {"launch com.apple.Maps", "rotate 3"},
         "UIKeyboardWillShowNotification 0,375,667,162 -> 0,213,667,162|"
         "UIKeyboardWillHideNotification 0,213,667,162 -> 0,375,667,162"},
        {"device tablet 768x1024", {},
         "UIKeyboardWillShowNotification 0,1024,768,264 -> 0,760,768,264|"
         "UIKeyboardWillHideNotification 0,760,768,264 -> 0,1024,768,264"},
        {"device tablet 768x1024", {"rotate 4"},
         "UIKeyboardWillShowNotification 0,768,1024,352 -> 0,416,1024,352|"
         "UIKeyboardWillHideNotification 0,416,1024,352 -> 0,768,1024,352"},
    };
    for (const auto& c : cases) {
        // Each case needs its own device, so the simulator restarts before every boot.
        restartSimulator();
        boot({c.setUp});
        // Set-up lines such as launching Maps and rotating run after boot, before anything is
        // heard.
        for (const std::string& line : c.afterBoot) run(line);
        // A second passes before the listener is added; only notifications posted after
        // addObserver can reach it.
        device().advance(1);
        // The listener is created in the SpringBoard process, whose default centre the keyboard
        // posts to.
        auto listener = springBoard().make<KeyboardListener>();
        for (const char* name : {UIKeyboardWillShowNotification, UIKeyboardWillHideNotification})
            NSNotificationCenter::defaultCenter(springBoard())->addObserver(listener, "heard:", name, nullptr);

        springboard::showKeyboard(device());
        EXPECT_TRUE(springboard::isKeyboardShowing(device()));
        springboard::hideKeyboard(device());
        EXPECT_FALSE(springboard::isKeyboardShowing(device()));
        // Show and hide each post one notification, the hide frames being the show frames
        // reversed.
        EXPECT_EQ(listener->heard, c.expected) << c.setUp;
    }
}

TEST_F(Keyboard, ItsWindowShowsOverTheApplicationsWhileItIsUp) {
    boot();
    run("launch com.apple.Maps");
    // Counts the on-screen windows at the keyboard window level.
    auto keyboardWindowOnScreen = [&] {
        const auto windows = springboard::screenWindows(device());
        return std::count_if(windows.begin(), windows.end(), [](const Ref<UIWindow>& window) {
            return window->windowLevel() == springboard::kKeyboardWindowLevel;
        });
    };
    springboard::showKeyboard(device());
    // Showing twice must not add a second keyboard window.
    springboard::showKeyboard(device());
    EXPECT_EQ(keyboardWindowOnScreen(), 1) << "a second show keeps one keyboard";
    springboard::hideKeyboard(device());
    EXPECT_EQ(keyboardWindowOnScreen(), 0);
}

TEST_F(Keyboard, TakesTouchesOnItsKeysAloneAndLetsTheRestThrough) {
    boot();
    // Dismiss the alert, bring Maps to the front and let a second pass before touching.
    run({"alert dismiss", "launch com.apple.Maps", "wait 1"});
    springboard::showKeyboard(device());
    const platform::Touchscreen screen(device());
    // In portrait the keys run from y 451 to 667, so y 600 lands on them and y 300 lies above.
    const Ref<UIView> onKeys = screen.viewAt({100, 600}), aboveThem = screen.viewAt({100, 300});
    ASSERT_TRUE(onKeys && aboveThem);
    EXPECT_TRUE(onKeys->isKindOfClassNamed("SBKeyboardView"));
    // The view above the keys belongs to Maps' process: the keyboard window does not catch touches
    // off its keys.
    EXPECT_EQ(&aboveThem->process(), applicationProcess(kMaps)) << "Maps' own window beneath";
}

}  // namespace
}  // namespace springboard_testing
