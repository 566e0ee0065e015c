// The application tray the window makes with itself: it never shows, never counts as open,
// and leaves the window behaving as if there were no tray.
#include "support/JsonNumbers.h"
#include "support/SideWindowFixture.h"

#include "TWAppTray.h"
#include "TWWindow.h"

#include "uikit/UIImageView.h"

#include <string>

namespace {

using nlohmann::json;
using testing_support::kMaps;
using testing_support::kScaleFrom375;
using testing_support::numbersNear;

class AppTray : public testing_support::SideWindowFixture {
protected:
    // Shortcuts to the window's tray and to the appTray part of the window's inspected state.
    tarnwick::TWAppTray& tray() const { return *window().appTray(); }
    json trayState() const { return windowState()["appTray"]; }
};

TEST_F(AppTray, PresentingAndDismissingChangeNothing) {
    bootUnlocked();
    pin(kMaps);
    settle();
    const json before = inspect();
    // Present, dismiss and present again, animated and not, must leave the whole inspected state
    // as it was after the wait.
    for (bool animated : {true, false}) {
        tray().presentAnimated(animated);
        tray().dismissAnimated(animated);
        tray().presentAnimated(animated);
    }
    run("wait 1");
    json after = inspect();
    // Only the time field is expected to differ; copying it over lets the rest of the state be
    // compared in one check.
    after["time"] = before["time"];
    EXPECT_EQ(after, before);
    EXPECT_EQ(tray().superview(), nullptr) << "never put into the view tree";
}

TEST_F(AppTray, NeverCountsAsOpenAndMakesNoCollectionView) {
    bootUnlocked();
    auto check = [&](const char* step) {
        const json state = trayState();
        EXPECT_EQ(state["isOpen"], false) << step;
        EXPECT_EQ(state["collectionView"], nullptr) << step;
    };
    check("at creation");
    // The placeholder pinned: every scroll step asks the tray to present itself.
    pin("");
    run({"tap @TWGrabber", "wait 1"});
    check("open with the placeholder");
    // Open, the pin gesture toggles the tray.
    run({"activator libactivator.lock.hold.short", "activator libactivator.lock.hold.short"});
    check("after the pin gesture while open");
    run({"tap @TWGrabber", "wait 1"});
    check("closed again");
    pin(kMaps);
    // An open by dragging with Maps pinned, then a close by tapping near the top-left corner.
    run({"drag @TWGrabber -300 0", "wait 2", "tap 20 20", "wait 1"});
    check("after a drag open and a close on the backdrop");
}

TEST_F(AppTray, GivesASectionHeaderForTheHeaderKindByItsText) {
    bootUnlocked();
    // Copies of the texts, at other addresses, as another library would hold them.
    const std::string header = UICollectionElementKindSectionHeader;
    const std::string footer = "UICollectionElementKindSectionFooter";
    const Ref<UICollectionReusableView> view =
        tray().collectionViewViewForSupplementaryElementOfKindAtIndexPath(nullptr, header.c_str(), {0, 0});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frame(), CGRectMake(0, 0, 320, 44));
    ASSERT_EQ(view->subviews().size(), 1u);
    const auto label = std::dynamic_pointer_cast<UILabel>(view->subviews().front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "section");
    EXPECT_EQ(tray().collectionViewViewForSupplementaryElementOfKindAtIndexPath(nullptr, footer.c_str(), {0, 0}),
              nullptr);
    EXPECT_EQ(tray().collectionViewViewForSupplementaryElementOfKindAtIndexPath(nullptr, nullptr, {0, 0}), nullptr);
}

TEST_F(AppTray, KeepsTheFrameOfTheCreationPlaceholder) {
    bootUnlocked();
    // The frame the tray was created with: 375 by 667, scaled by kScaleFrom375.
    const json placeholder = {0, 0, 375 * kScaleFrom375, 667 * kScaleFrom375};
    EXPECT_TRUE(numbersNear(trayState()["frame"], placeholder));
    run({"rotate 3", "wait 2"});
    pin(kMaps);
    pin("");
    // Guards the test: the context view must have left the creation frame, so the tray keeping
    // that frame is not a coincidence.
    ASSERT_FALSE(numbersNear(windowState()["contextView"]["frame"], placeholder)) << "the pins moved on";
    EXPECT_TRUE(numbersNear(trayState()["frame"], placeholder));
}

}  // namespace
