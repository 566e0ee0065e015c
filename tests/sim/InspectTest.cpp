// What inspect shows of what is drawn: the pictures image views show (a file's path, or the
// application an icon was drawn for), the grabber layer's running animations, and each
// quick-switch row's colour, icon and badge.
#include "support/SideWindowFixture.h"

#include "AverageColor.h"
#include "TWGrabber.h"
#include "TWWindow.h"

#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"

#include <optional>
#include <string>

namespace {

using nlohmann::json;
using testing_support::kMaps;

// Adds a shortcut to the grabber's part of inspect's window state.
class InspectShows : public testing_support::SideWindowFixture {
protected:
    json grabberState() const { return windowState()["grabber"]; }
};

TEST_F(InspectShows, AnImageByItsFileOrByTheApplicationItsIconWasDrawnFor) {
    bootUnlocked();
    // The path joins the theme folder, which ends in a slash, with "/assets", so it holds a
    // doubled slash, and inspect reports it as is.
    EXPECT_EQ(grabberState()["imageView"]["image"], "/Library/Tarnwick/themes/Default.theme//assets/grabber_closed.png");
    EXPECT_EQ(grabberState()["iconImageView"]["image"], nullptr) << "nothing pinned yet";
    struct Case {
        std::optional<std::string> pinned;
        json image;
    };
    // A pinned application that exists shows "icon:" followed by its bundle identifier. An
    // identifier with no application shows "icon:" alone. An empty string unpins, leaving no
    // image.
    for (const Case& c : {Case{kMaps, "icon:com.apple.Maps"}, Case{"com.example.absent", "icon:"},
                          Case{"", nullptr}}) {
        pin(c.pinned);
        EXPECT_EQ(grabberState()["iconImageView"]["image"], c.image) << c.pinned.value_or("none");
    }
}

// Settling first finishes whatever ran at boot and pinning, so the list starts empty and holds
// only the shake once the notification arrives.
TEST_F(InspectShows, TheShakeAmongTheGrabbersAnimationsWhileItRuns) {
    bootUnlocked();
    pin(kMaps);
    settle();
    EXPECT_EQ(grabberState()["animations"], json::array());
    run("notify com.apple.Maps \"Maps\" \"Traffic is light\"");
    EXPECT_EQ(grabberState()["animations"], json::parse(R"([{"key": "shake", "keyPath": "transform.translation.y",
        "values": [-20, 20, -20, 20, -10, 10, -5, 5, 0], "timingFunction": "linear", "duration": 0.6}])"));
    // Waiting exactly the animation's 0.6-second duration is enough for it to be removed.
    run("wait 0.6");
    EXPECT_EQ(grabberState()["animations"], json::array()) << "gone once it has run";
}

// Runs once with the plain white rows and once with the grabber picture's average colour, each on
// a freshly restarted simulator.
TEST_F(InspectShows, EachQuickSwitchRowsColourIconAndBadge) {
    for (const bool adaptive : {false, true}) {
        SCOPED_TRACE(adaptive ? "adaptive colour" : "white");
        restartSimulator(true);
        run({"prefs set quickSwitchEnabled bool YES", std::string("prefs set qsUseAdaptiveColor bool ") +
                                                          (adaptive ? "YES" : "NO")});
        bootUnlocked();
        // Notes gets the badge "00" and Safari gets "0". The rows below show "00" as written,
        // while "0" gives empty, hidden text.
        run({"launch com.apple.mobilenotes", "launch com.apple.mobilesafari", "home", "badge com.apple.mobilenotes 00",
             "badge com.apple.mobilesafari 0", "wait 1"});
        const Ref<UIColor> average = tarnwick::averageColor(*window().grabber()->imageView()->image());
        const json colour = adaptive ? json{average->red, average->green, average->blue, average->alpha}
                                     : json{1.0, 1.0, 1.0, 1.0};
        // Checks that the two runs expect different colours, so the adaptive case would fail if
        // white were used anyway.
        ASSERT_NE(json({average->red, average->green, average->blue, average->alpha}), json({1.0, 1.0, 1.0, 1.0}))
            << "the grabber's picture is not white, so the two colours differ";

        run({"touch down @TWGrabber", "wait 0.5"});
        const json list = windowState()["quickSwitchTableView"];
        EXPECT_EQ(list["backgroundColor"], colour);
        ASSERT_EQ(list["rows"].size(), 2u);
        // Expected rows from top to bottom: Notes first, then Safari, the most recently launched.
        const struct {
            const char* icon;
            const char* badge;
            bool hidden;
        } rows[] = {{"icon:com.apple.mobilenotes", "00", false}, {"icon:com.apple.mobilesafari", "", true}};
        for (std::size_t i = 0; i < 2; ++i) {
            const json& row = list["rows"][i];
            EXPECT_EQ(row["backgroundColor"], colour) << i;
            EXPECT_EQ(row["icon"]["image"], rows[i].icon) << i;
            // Every row's icon has the same fixed 26-point frame, inset 2 points.
            EXPECT_EQ(row["icon"]["frame"], json({2.0, 2.0, 26.0, 26.0})) << i;
            EXPECT_EQ(row["badge"]["text"], rows[i].badge) << i;
            EXPECT_EQ(row["badge"]["hidden"], rows[i].hidden) << i;
        }
        // Ends the held press, so no finger stays down when the next pass restarts the simulator.
        run("touch cancel");
    }
}

}  // namespace
