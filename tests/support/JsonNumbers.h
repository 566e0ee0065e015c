// Compares what the inspector prints for a rectangle, point, size, inset or transform (an
// array of numbers) with the expected numbers, within a tolerance for values that the layout
// computes through single-precision scales.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

namespace testing_support {

inline ::testing::AssertionResult numbersNear(const nlohmann::json& actual,
                                              const std::vector<double>& expected,
                                              double tolerance = 1e-3) {
    const nlohmann::json wanted = expected;
    if (!actual.is_array() || actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.dump() << " is not like " << wanted.dump();
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!actual[i].is_number() || std::fabs(actual[i].get<double>() - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << actual.dump() << " differs from " << wanted.dump() << " at index " << i;
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
