/*
 * Keeps a layer's animations by key, each removed once its duration passes on the main queue.
 */
#include "uikit/CALayer.h"

#include "runtime/Process.h"
#include "uikit/UIView.h"

void CALayer::addAnimation(const Ref<CAAnimation>& animation, const std::string& key) {
    animations_[key] = animation;
    WeakRef<UIView> view = view_.ref<UIView>();
    view_.process().mainQueue().after(animation->duration, [view, animation, key] {
        auto owner = view.lock();
        // The view is held weakly, and only the animation still stored under the key is removed,
        // so a replacement added later keeps its own timer.
        if (owner && owner->layer().animationForKey(key) == animation)
            owner->layer().removeAnimationForKey(key);
    });
}

Ref<CAAnimation> CALayer::animationForKey(const std::string& key) const {
    auto it = animations_.find(key);
    return it == animations_.end() ? nullptr : it->second;
}

std::vector<std::string> CALayer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, animation] : animations_) keys.push_back(key);
    return keys;
}
