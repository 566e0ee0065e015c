// An application's scene, as SpringBoard keeps it while the application runs: its settings
// (whether it is in the background) and the manager through which SpringBoard hosts its
// display in views of its own.
#pragma once

#include "runtime/Message.h"
#include "springboard/FBSceneHostManager.h"

#include <functional>
#include <string>

class FBSMutableSceneSettings : public NSObject {
public:
    static constexpr const char* className = "FBSMutableSceneSettings";
    using Super = NSObject;

    explicit FBSMutableSceneSettings(bool backgrounded = true) : backgrounded_(backgrounded) {}

    // A new settings object with the same values, to change and apply.
    Ref<FBSMutableSceneSettings> mutableCopy() const;
    // NO: the application draws as if it were in front.
    bool isBackgrounded() const { return backgrounded_; }
    void setBackgrounded(bool backgrounded) { backgrounded_ = backgrounded; }

private:
    bool backgrounded_;
};

class FBScene : public NSObject {
public:
    static constexpr const char* className = "FBScene";
    using Super = NSObject;

    // The scene takes the settings' values; the transition context and the completion are
    // not used (the change is immediate), the completion is called when given.
    static constexpr platform::Message<FBScene, void(Ref<FBSMutableSceneSettings>, Ref<NSObject>,
                                                     std::function<void()>)>
        kApplyMutableSettingsWithTransitionContextCompletion{
            "_applyMutableSettings:withTransitionContext:completion:"};

    static void registerMethods(platform::ObjCClass& cls);

    explicit FBScene(std::string bundleIdentifier) : bundleIdentifier_(std::move(bundleIdentifier)) {}

    // The scene's current settings.
    Ref<FBSMutableSceneSettings> mutableSettings();
    bool isBackgrounded() const { return backgrounded_; }
    void _applyMutableSettingsWithTransitionContextCompletion(Ref<FBSMutableSceneSettings> settings,
                                                              Ref<NSObject> transitionContext,
                                                              std::function<void()> completion) {
        kApplyMutableSettingsWithTransitionContextCompletion(*this, std::move(settings),
                                                             std::move(transitionContext),
                                                             std::move(completion));
    }
    // SpringBoard's own change of the background state (activation and deactivation).
    void setBackgrounded(bool backgrounded);

    Ref<FBSceneHostManager> contextHostManager();

private:
    std::string bundleIdentifier_;
    bool backgrounded_ = true;
    Ref<FBSceneHostManager> hostManager_;
};
