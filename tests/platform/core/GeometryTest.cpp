/*
 * These tests check the affine transform and rectangle helpers against hand-worked numbers. They
 * cover the direction of rotation with y growing downwards, the order Concat applies its arguments
 * in, inversion of both invertible and singular transforms, and the bounding box of a transformed
 * rectangle.
 */
#include "core/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Absorbs rounding from sine and cosine; cos(π/2), for instance, is only near 0.
constexpr double kTolerance = 1e-9;

// Compares all six fields separately, so a failure names the field that differs.
void expectNear(CGAffineTransform actual, CGAffineTransform expected) {
    EXPECT_NEAR(actual.a, expected.a, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
    EXPECT_NEAR(actual.c, expected.c, kTolerance);
    EXPECT_NEAR(actual.d, expected.d, kTolerance);
    EXPECT_NEAR(actual.tx, expected.tx, kTolerance);
    EXPECT_NEAR(actual.ty, expected.ty, kTolerance);
}

void expectNear(CGRect actual, CGRect expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, kTolerance);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, kTolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance);
}

TEST(Geometry, RotationTurnsCounterClockwiseInMathsAndClockwiseOnScreen) {
    // y grows downwards on screen: +π/2 takes the x axis onto the y axis.
    const CGPoint p = CGPointApplyAffineTransform({1, 0}, CGAffineTransformMakeRotation(M_PI_2));
    EXPECT_NEAR(p.x, 0, kTolerance);
    EXPECT_NEAR(p.y, 1, kTolerance);
    // A rotation by π leaves a and d at -1 and b and c at about 0.
    expectNear(CGAffineTransformMakeRotation(M_PI), {-1, 0, 0, -1, 0, 0});
}

TEST(Geometry, ConcatAppliesTheFirstTransformFirst) {
    const CGAffineTransform scale = CGAffineTransformMakeScale(2, 3);
    const CGAffineTransform move = CGAffineTransformMakeTranslation(10, 20);
    // Concat(scale, move) scales first, taking (1,1) to (2,3) and then to (12,23). Concat(move,
    // scale) takes (1,1) to (11,21) and then to (22,63).
    const CGPoint scaledThenMoved = CGPointApplyAffineTransform({1, 1}, CGAffineTransformConcat(scale, move));
    const CGPoint movedThenScaled = CGPointApplyAffineTransform({1, 1}, CGAffineTransformConcat(move, scale));
    EXPECT_EQ(scaledThenMoved, (CGPoint{12, 23}));
    EXPECT_EQ(movedThenScaled, (CGPoint{22, 63}));
    // CGAffineTransformScale and friends apply the new step before the existing transform.
    EXPECT_EQ(CGPointApplyAffineTransform({1, 1}, CGAffineTransformScale(move, 2, 3)), (CGPoint{12, 23}));
}

TEST(Geometry, InvertUndoesATransformAndLeavesASingularOneAlone) {
    const CGAffineTransform t = CGAffineTransformConcat(
        CGAffineTransformConcat(CGAffineTransformMakeScale(0.5, 4), CGAffineTransformMakeRotation(0.7)),
        CGAffineTransformMakeTranslation(-3, 9));
    // t followed by its inverse comes back to identity within tolerance.
    expectNear(CGAffineTransformConcat(t, CGAffineTransformInvert(t)), CGAffineTransformIdentity);
    const CGAffineTransform singular = CGAffineTransformMakeScale(0, 2);
    // A scale of 0 has determinant 0, so Invert returns the transform unchanged.
    EXPECT_EQ(CGAffineTransformInvert(singular), singular);
}

TEST(Geometry, RectApplyGivesTheBoundingBoxOfTheTransformedCorners) {
    const CGRect r = CGRectMake(10, 20, 30, 40);
    // Under scale(2,-1), x from 10 to 40 becomes 20 to 80, and y from 20 to 60 becomes -60 to -20.
    // That gives (20,-60,60,40).
    expectNear(CGRectApplyAffineTransform(r, CGAffineTransformMakeScale(2, -1)), CGRectMake(20, -60, 60, 40));
    // Rotating by π/2 takes (x,y) to (-y,x). The corners then span x from -60 to -20 and y from 10
    // to 40.
    expectNear(CGRectApplyAffineTransform(r, CGAffineTransformMakeRotation(M_PI_2)),
               CGRectMake(-60, 10, 40, 30));
    // A rectangle with a negative size is standardised first.
    expectNear(CGRectApplyAffineTransform(CGRectMake(40, 60, -30, -40), CGAffineTransformIdentity), r);
}

}  // namespace
