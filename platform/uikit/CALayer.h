// The part of a view's Core Animation layer that the libraries set: corner radius, border
// clipping, shadow, stacking, visibility, and animations by key.
#pragma once

#include "core/Geometry.h"
#include "runtime/Object.h"

#include <map>
#include <string>
#include <vector>

class UIColor;
class UIView;

class CAAnimation : public NSObject {
public:
    static constexpr const char* className = "CAAnimation";
    using Super = NSObject;

    double duration = 0.25;
};

class CAKeyframeAnimation : public CAAnimation {
public:
    static constexpr const char* className = "CAKeyframeAnimation";
    using Super = CAAnimation;

    std::string keyPath;
    std::vector<double> values;
    std::string timingFunction;  // kCAMediaTimingFunction name
};

class CALayer {
public:
    explicit CALayer(UIView& view) : view_(view) {}
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    double cornerRadius = 0;
    bool masksToBounds = false;
    bool hidden = false;
    double zPosition = 0;
    double shadowRadius = 3;
    double shadowOpacity = 0;
    CGSize shadowOffset{0, -3};
    Ref<UIColor> shadowColor;  // none: the platform's default, opaque black

    // addAnimation:forKey: replaces the animation under the key; it is removed when it ends.
    void addAnimation(const Ref<CAAnimation>& animation, const std::string& key);
    void removeAnimationForKey(const std::string& key) { animations_.erase(key); }
    Ref<CAAnimation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;

private:
    UIView& view_;
    std::map<std::string, Ref<CAAnimation>> animations_;
};
