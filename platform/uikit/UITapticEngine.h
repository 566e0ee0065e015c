// The phone's taptic engine, which UIDevice's private _tapticEngine gives on a device that
// has one. Each feedback it plays is traced as "taptic N", so that a person reading a
// scenario's trace, or a test, feels the tick.
#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <vector>

class UITapticEngine : public NSObject {
public:
    static constexpr const char* className = "_UITapticEngine";
    using Super = NSObject;

    // actuateFeedback: plays a feedback pattern (1001 a light tick, 1002 a firm one).
    void actuateFeedback(std::int64_t feedback);
    // Every feedback played so far, in order.
    const std::vector<std::int64_t>& actuatedFeedbacks() const { return actuated_; }

private:
    std::vector<std::int64_t> actuated_;
};
