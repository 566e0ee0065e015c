/*
 * Builds scene settings snapshots, applies them back to the scene, and creates the scene's host
 * manager on first use.
 */
#include "springboard/FBScene.h"

#include "runtime/Process.h"

// Both this and FBScene::mutableSettings return a fresh object, so changing it leaves the scene as
// it is until the settings are applied.
Ref<FBSMutableSceneSettings> FBSMutableSceneSettings::mutableCopy() const {
    return process().make<FBSMutableSceneSettings>(backgrounded_);
}

void FBScene::registerMethods(platform::ObjCClass& cls) {
    kApplyMutableSettingsWithTransitionContextCompletion.define(
        cls, [](FBScene& self, Ref<FBSMutableSceneSettings> settings, Ref<NSObject>,
                std::function<void()> completion) {
            // Null settings leave the background state unchanged; the completion still runs,
            // synchronously, before the message returns.
            if (settings) self.setBackgrounded(settings->isBackgrounded());
            if (completion) completion();
        });
}

Ref<FBSMutableSceneSettings> FBScene::mutableSettings() {
    return process().make<FBSMutableSceneSettings>(backgrounded_);
}

void FBScene::setBackgrounded(bool backgrounded) { backgrounded_ = backgrounded; }

Ref<FBSceneHostManager> FBScene::contextHostManager() {
    // Created on the first call and kept, so every later call returns the same manager.
    if (!hostManager_) hostManager_ = process().make<FBSceneHostManager>(bundleIdentifier_);
    return hostManager_;
}
