#include "uikit/UIView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectFrame(const UIView& view, CGRect expected) {
    const CGRect f = view.frame();
    EXPECT_NEAR(f.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(f.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(f.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(f.size.height, expected.size.height, 1e-9);
}

TEST(UIViewGeometry, FrameIsDerivedFromBoundsCentreAndTransform) {
    struct Case {
        const char* name;
        CGAffineTransform transform;
        CGRect frame;
    };
    for (const Case& c : {Case{"identity", CGAffineTransformIdentity, CGRectMake(150, 75, 100, 50)},
                          Case{"scale", CGAffineTransformMakeScale(2, 0.5), CGRectMake(100, 87.5, 200, 25)},
                          Case{"quarter turn", CGAffineTransformMakeRotation(M_PI_2),
                               CGRectMake(175, 50, 50, 100)}}) {
        SCOPED_TRACE(c.name);
        auto view = std::make_shared<UIView>();
        view->setBounds(CGRectMake(0, 0, 100, 50));
        view->setCenter({200, 100});
        view->setTransform(c.transform);
        expectFrame(*view, c.frame);
    }
}

TEST(UIViewGeometry, SettingTheFrameUnderATransformSizesTheBounds) {
    auto view = std::make_shared<UIView>();
    view->setTransform(CGAffineTransformMakeScale(0.5, 0.5));
    view->setFrame(CGRectMake(0, 0, 50, 100));
    EXPECT_EQ(view->bounds().size, (CGSize{100, 200}));
    EXPECT_EQ(view->center(), (CGPoint{25, 50}));
    // The frame follows a later change of the transform about the same centre.
    view->setTransform(CGAffineTransformMakeRotation(M_PI_2));
    expectFrame(*view, CGRectMake(-75, 0, 200, 100));
}

TEST(UIViewGeometry, FlexibleWidthTakesTheWholeChangeOfTheParentsWidth) {
    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 375, 667));
    auto flexible = std::make_shared<UIView>(CGRectMake(10, 20, 100, 30));
    flexible->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    auto fixed = std::make_shared<UIView>(CGRectMake(10, 20, 100, 30));
    parent->addSubview(flexible);
    parent->addSubview(fixed);

    parent->setFrame(CGRectMake(0, 0, 667, 375));
    expectFrame(*flexible, CGRectMake(10, 20, 392, 30));
    expectFrame(*fixed, CGRectMake(10, 20, 100, 30));
}

}  // namespace
