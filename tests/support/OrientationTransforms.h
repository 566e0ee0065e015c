// The rotation each orientation code stands for, which the side window and SpringBoard both
// answer: a half turn upside down, a quarter turn either way in landscape, and none for the
// rest (unknown, face up or down, codes out of range).
#pragma once

#include "support/JsonNumbers.h"

#include "core/Geometry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace testing_support {

// Checks an answer to transformForOrientation: for every kind of code.
inline void expectTransformsForOrientations(const std::function<CGAffineTransform(std::int64_t)>& transformFor) {
    struct Case {
        std::int64_t orientation;
        std::vector<double> transform;
    };
    const std::vector<double> none{1, 0, 0, 1, 0, 0};
    for (const Case& c : {Case{0, none}, Case{1, none}, Case{5, none}, Case{6, none}, Case{-1, none}, Case{7, none},
                          Case{2, {-1, 0, 0, -1, 0, 0}}, Case{3, {0, 1, -1, 0, 0, 0}}, Case{4, {0, -1, 1, 0, 0, 0}}}) {
        const CGAffineTransform t = transformFor(c.orientation);
        EXPECT_TRUE(numbersNear(nlohmann::json{t.a, t.b, t.c, t.d, t.tx, t.ty}, c.transform, 1e-12))
            << "orientation " << c.orientation;
    }
}

}  // namespace testing_support
