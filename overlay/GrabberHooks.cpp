/*
 * Installs replacements on SpringBoard's badge, bulletin and screenshot methods; each one runs the
 * saved original from its slot and adds its own grabber work. It also adds two keyboard receivers
 * to SpringBoard's class, which observeKeyboard subscribes later. The receivers share the lifted
 * flag and the saved offset in the hook module, so a will-hide only undoes a lift that a will-show
 * made. Screenshot work is delayed on the main queue so the grabber is transparent before the
 * picture is taken.
 */
#include "GrabberHooks.h"

#include "Overlay.h"
#include "Replacements.h"
#include "TWGrabber.h"
#include "TWHelper.h"
#include "TWWindow.h"

#include "foundation/NSNotificationCenter.h"
#include "runtime/Process.h"
#include "uikit/CALayer.h"
#include "uikit/UIKeyboard.h"

#include <any>

namespace tarnwick {

namespace {

// Seconds: the wait between hiding the grabber and taking the screenshot, the wait after it before
// the grabber returns, and the length of the fade back in.
constexpr double kScreenshotDelay = 0.05;
constexpr double kGrabberReturnDelay = 0.5;
constexpr double kGrabberFadeDuration = 0.3;

constexpr platform::Message<SpringBoard, void(Ref<NSNotification>)> kNoticeShowKeyboard{"noticeShowKeyboard:"};
constexpr platform::Message<SpringBoard, void(Ref<NSNotification>)> kNoticeHideKeyboard{"noticeHideKeyboard:"};

bool screenshotHiding(platform::Process& process) {
    const auto preferences = TWHelper::settings(process);
    return preferences && preferences->boolValue("screenshotHiding");
}

// The shake: up and down, dying out over 0.6 s.
Ref<CAKeyframeAnimation> shakeAnimation(platform::Process& process) {
    auto shake = process.make<CAKeyframeAnimation>();
    shake->keyPath = "transform.translation.y";
    // Offsets in points along y that alternate and shrink from 20 to 0, so the grabber ends where
    // it started.
    shake->values = {-20, 20, -20, 20, -10, 10, -5, 5, 0};
    shake->timingFunction = "linear";
    shake->duration = 0.6;
    return shake;
}

}  // namespace

void GrabberHooks::addKeyboardMethods(platform::ObjCClass* springBoard) {
    // "v@:@" declares a void method taking the receiver, the selector and one object, which is the
    // form the notification center uses to call its observer.
    installAddedMethod(springBoard, kNoticeShowKeyboard, "v@:@",
                       [this](SpringBoard&, Ref<NSNotification> notice) { keyboardWillShow(notice); });
    installAddedMethod(springBoard, kNoticeHideKeyboard, "v@:@",
                       [this](SpringBoard&, Ref<NSNotification>) { keyboardWillHide(); });
}

void GrabberHooks::observeKeyboard(SpringBoard& springBoard) {
    const Ref<NSNotificationCenter> center = NSNotificationCenter::defaultCenter(overlay_.process());
    const Ref<NSObject> observer = springBoard.ref<NSObject>();
    center->addObserver(observer, std::string(kNoticeShowKeyboard.selector), UIKeyboardWillShowNotification, nullptr);
    center->addObserver(observer, std::string(kNoticeHideKeyboard.selector), UIKeyboardWillHideNotification, nullptr);
}

void GrabberHooks::keyboardWillShow(const Ref<NSNotification>& notification) {
    double height = 0;
    if (notification) {
        // The keyboard height comes from its starting frame in the notice's user info; a missing
        // key or a value of another type leaves it at 0.
        auto begin = notification->userInfo.find(UIKeyboardFrameBeginUserInfoKey);
        if (begin != notification->userInfo.end())
            if (const auto* frame = std::any_cast<CGRect>(&begin->second)) height = frame->size.height;
    }
    const Ref<TWWindow> window = overlay_.window();
    const Ref<UIScrollView> strip = window ? window->verticalScrollView() : nullptr;
    const CGPoint offset = strip ? strip->contentOffset() : CGPoint{};
    overlay_.hookModule.savedVerticalOffset = static_cast<float>(offset.y);
    // Offset 300 with a 216-point keyboard returns here. Offset 100 scrolls the strip to 216 plus
    // the grabber's height.
    if (offset.y >= height) return;
    overlay_.hookModule.liftedForKeyboard = true;
    if (strip) strip->setContentOffsetAnimated({offset.x, height + window->grabber()->frame().size.height}, true);
}

void GrabberHooks::keyboardWillHide() {
    if (!overlay_.hookModule.liftedForKeyboard) return;
    const Ref<TWWindow> window = overlay_.window();
    if (const Ref<UIScrollView> strip = window ? window->verticalScrollView() : nullptr)
        strip->setContentOffsetAnimated({strip->contentOffset().x, overlay_.hookModule.savedVerticalOffset}, true);
    overlay_.hookModule.liftedForKeyboard = false;
}

void GrabberHooks::hookBadge(platform::ObjCClass* application) {
    installReplacement(
        application, SBApplication::kSetBadge,
        [this](SBApplication& self, std::optional<platform::BadgeValue> badge) {
            // The original runs first so SpringBoard keeps its own badge, and then the grabber
            // mirrors it.
            setBadge_(self, badge);
            badgeChanged(self, badge);
        },
        &setBadge_);
}

void GrabberHooks::badgeChanged(SBApplication& application, const std::optional<platform::BadgeValue>& badge) {
    // Badge changes are ignored while the app switcher shows, for SpringBoard itself, and for any
    // application other than the hosted one.
    if (overlay_.hookModule.switcherVisible) return;
    const std::string& identifier = application.bundleIdentifier();
    if (identifier == "com.apple.springboard") return;
    const Ref<TWWindow> window = overlay_.window();
    if (!window || window->currentHostedBundleIdentifier() != identifier) return;
    window->grabber()->updateBadgeText(badge ? platform::describeBadge(*badge) : std::string());
}

void GrabberHooks::hookBulletins(platform::ObjCClass* bulletinServer) {
    installReplacement(
        bulletinServer, BBServer::kPublishBulletinDestinationsAlwaysToLockScreen,
        [this](BBServer& self, Ref<BBBulletin> bulletin, std::uint64_t destinations, bool alwaysToLockScreen) {
            publishBulletin_(self, bulletin, destinations, alwaysToLockScreen);
            // The block holds the bulletin, so it stays alive until the main queue runs the check.
            overlay_.process().mainQueue().async([this, bulletin] { bulletinPublished(bulletin); });
        },
        &publishBulletin_);
}

void GrabberHooks::bulletinPublished(const Ref<BBBulletin>& bulletin) {
    const Ref<TWWindow> window = overlay_.window();
    // The grabber shakes only when the bulletin's section equals the hosted identifier; if either
    // one is absent, there is no shake.
    if (!window || !bulletin || !bulletin->sectionID() || !window->currentHostedBundleIdentifier() ||
        *bulletin->sectionID() != *window->currentHostedBundleIdentifier())
        return;
    window->grabber()->layer().addAnimation(shakeAnimation(overlay_.process()), "shake");
}

void GrabberHooks::hookScreenshots(platform::ObjCClass* screenshotManager, platform::ObjCClass* screenShotter) {
    installReplacement(
        screenshotManager, SBScreenshotManager::kSaveScreenshots,
        [this](SBScreenshotManager& self) {
            // The receiver is held strongly, so the deferred original still has it when it runs
            // 0.05 s later.
            const Ref<SBScreenshotManager> receiver = self.ref<SBScreenshotManager>();
            saveScreenshot([this, receiver] { saveScreenshots_(*receiver); });
        },
        &saveScreenshots_);
    installReplacement(
        screenshotManager, SBScreenshotManager::kSaveScreenshotsWithCompletion,
        [this](SBScreenshotManager& self, std::function<void()> completion) {
            const Ref<SBScreenshotManager> receiver = self.ref<SBScreenshotManager>();
            saveScreenshot([this, receiver, completion] { saveScreenshotsWithCompletion_(*receiver, completion); });
        },
        &saveScreenshotsWithCompletion_);
    installReplacement(
        screenShotter, SBScreenShotter::kSaveScreenshot,
        [this](SBScreenShotter& self, bool flag) {
            const Ref<SBScreenShotter> receiver = self.ref<SBScreenShotter>();
            saveScreenshot([this, receiver, flag] { saveScreenshot_(*receiver, flag); });
        },
        &saveScreenshot_);
}

void GrabberHooks::saveScreenshot(std::function<void()> original) {
    platform::Process& process = overlay_.process();
    const Ref<TWWindow> window = overlay_.window();
    // With the window open or screenshot hiding off, the original runs at once and nothing is
    // hidden.
    if ((window && window->isOpen()) || !screenshotHiding(process)) return original();
    if (window) {
        window->grabber()->setAlpha(0);
        window->grabber()->setNeedsDisplay();
    }
    process.mainQueue().after(kScreenshotDelay, [this, original, &process] {
        original();
        process.mainQueue().after(kGrabberReturnDelay, [this, &process] {
            // The fade goes to the user's window opacity rather than full alpha. It reads the
            // window anew because a respawn may have replaced it.
            UIView::animateWithDuration(process, kGrabberFadeDuration, [this, &process] {
                if (const Ref<TWWindow> window = overlay_.window())
                    window->grabber()->setAlpha(windowOpacity(process));
            });
        });
    });
}

}  // namespace tarnwick
