// The quick-switch list: a long press on the grabber, driven through the touchscreen as a
// person would (hold, slide over the rows, lift), its items, its rows and their colour.
#include "support/PlistWithNul.h"
#include "support/SideWindowFixture.h"

#include "AverageColor.h"
#include "Overlay.h"
#include "TWGrabber.h"
#include "TWWindow.h"

#include "device/Touchscreen.h"
#include "springboard/SBAppSwitcherModel.h"
#include "uikit/CairoOwners.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UITableView.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::kMaps;
using testing_support::kNotes;
using testing_support::kSafari;
using Items = std::vector<std::string>;

using Components = std::vector<double>;

// Red, green, blue and alpha; none for no colour.
std::optional<Components> components(const Ref<UIColor>& color) {
    if (!color) return std::nullopt;
    // The order fixes the channel numbers that componentsNear reports: 0 is red, 1 green, 2 blue
    // and 3 alpha.
    return Components{color->red, color->green, color->blue, color->alpha};
}

::testing::AssertionResult componentsNear(const std::optional<Components>& actual, const Components& expected,
                                          double tolerance = 1e-9) {
    if (!actual) return ::testing::AssertionFailure() << "no colour";
    // Only as many channels as `expected` holds are compared, each within `tolerance`. The first
    // channel outside it is named in the failure, for example "channel 0 is 0.25, not 0.2".
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (std::fabs((*actual)[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "channel " << i << " is " << (*actual)[i] << ", not " << expected[i];
    return ::testing::AssertionSuccess();
}

// Builds a command for run(). For example, setBool("quickSwitchVibrate", false) gives "prefs set
// quickSwitchVibrate bool NO".
std::string setBool(const std::string& key, bool value) {
    return "prefs set " + key + " bool " + (value ? "YES" : "NO");
}
// Marks a bundle identifier as a favourite by setting the key made of "TWFavorite-" and the
// identifier to YES.
std::string favorite(const std::string& bundleIdentifier) {
    return setBool("TWFavorite-" + bundleIdentifier, true);
}

// The default theme's grabber height, which is also a row's.
constexpr double kRowHeight = 110;
// Device time the finger is held after touching down. holdGrabber and the hard-press lambda
// advance by this, so the long press has begun before the test goes on.
constexpr double kLongPressBegins = 0.35;

// Each test boots through boot() and drives one finger on the touchscreen. finger_ keeps the
// touch-down point, and the helpers slide relative to it.
class QuickSwitch : public testing_support::SideWindowFixture {
protected:
    // Boots with the list and its taptic feedback on, and the app switcher holding `recent`,
    // most recent first.
    void boot(const Items& recent = {kMaps, kNotes, kSafari}, std::initializer_list<std::string> setUp = {}) {
        // These run before the setUp commands are handed to bootUnlocked. A test that passes its
        // own quickSwitchEnabled or quickSwitchVibrate in setUp therefore gets its own value, as
        // the hard-press and full-screen tests rely on.
        run({"prefs set quickSwitchEnabled bool YES", "prefs set quickSwitchVibrate bool YES"});
        bootUnlocked(setUp);
        const auto model = springBoard().sharedInstance<SBAppSwitcherModel>();
        // Walking `recent` backwards and adding each entry to the front leaves its first entry in
        // front. With {kMaps, kNotes, kSafari}, kSafari is added first, then kNotes, then kMaps,
        // so kMaps ends up most recent.
        for (auto it = recent.rbegin(); it != recent.rend(); ++it) model->addToFront(*it);
    }

    platform::Touchscreen& screen() const { return simulator_->touchscreen("test"); }
    UITableView& list() const { return *window().quickSwitchTableView(); }

    // The finger comes down on the grabber and stays until the long press has begun.
    void holdGrabber() {
        // With no visible grabber, the finger falls to the origin. An ASSERT here returns only
        // from this helper, not from the calling test.
        finger_ = screen().centerOfFirstVisibleView("TWGrabber").value_or(CGPoint{});
        ASSERT_TRUE(screen().touchDown(finger_));
        device().advance(kLongPressBegins);
    }
    // One 60 Hz frame later, the finger is at a point of the screen.
    void slideTo(CGPoint point, double pressure = 0) {
        // Advancing one frame first puts each move in a frame of its own, so two slides in a row
        // are two separate reports. The default pressure of 0 is a plain touch; the hard-press
        // test shows that only values above 800 choose at once.
        device().advance(platform::Touchscreen::kFrameInterval);
        screen().touchMove(point, pressure);
    }
    // Up the grabber's line to a row's middle, as the list stands now.
    void slideToRow(std::int64_t row, double dy = 0) { slideTo({finger_.x, rowCentre(row).y + dy}); }
    CGPoint rowCentre(std::int64_t row) const {
        // The row's rect is in the table's own coordinates and is converted with no target view
        // into the point the touchscreen is driven with. It is read afresh at each call, so it
        // follows the list's current layout.
        const CGRect r = list().rectForRowAtIndexPath({0, row});
        return list().convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr);
    }

    // An absent array reads as empty here. Tests that must tell no list from an empty one call
    // quickSwitchArray() directly.
    Items items() const { return window().quickSwitchArray().value_or(Items{}); }
    std::optional<std::string> hosted() const { return window().currentHostedBundleIdentifier(); }
    // Gives the taptic traces recorded since the mark `from`, joined with "|" as the expectations
    // show. For example, entering two rows reads "taptic 1001|taptic 1001".
    std::string ticks(std::size_t from) const { return traces(from, {"taptic"}); }
    // Each row's scale and z-position, top row first: "1/0|1.75/3".
    std::string zoom() const {
        // Each entry prints the cell transform's x scale and its layer's zPosition with %g. An
        // enlarged row reads "1.75/3" and an untouched one "1/0".
        std::string text;
        for (std::int64_t row = 0; row < list().numberOfRowsInSection(0); ++row) {
            const Ref<UITableViewCell> cell = list().cellForRowAtIndexPath({0, row});
            char entry[32];
            std::snprintf(entry, sizeof entry, "%g/%g", cell->transform().a, cell->layer().zPosition);
            text += (text.empty() ? "" : "|") + std::string(entry);
        }
        return text;
    }

    // slideTo never updates this. Every offset in the tests, such as x - 150, therefore counts
    // from the grabber's centre at touch-down.
    CGPoint finger_{};
};

TEST_F(QuickSwitch, SlidingEnlargesTheRowUnderTheFingerAndLiftingPinsAndOpens) {
    boot();
    const CGRect grabber = window().grabber()->frame();
    holdGrabber();
    ASSERT_EQ(items(), (Items{kSafari, kNotes, kMaps})) << "the most recent nearest the grabber";
    // Three rows of 110 end at grabber.y + 104. With the grabber at y 500, the list spans 274 to
    // 604, so the bottom row (494 to 604) covers the grabber's centre at 555.
    EXPECT_EQ(list().frame(), CGRectMake(grabber.origin.x, grabber.origin.y - 3 * kRowHeight + kRowHeight - 6,
                                         150, 3 * kRowHeight));
    EXPECT_EQ(window().blackout()->alpha(), 0.8);
    EXPECT_EQ(list().alpha(), 1.0);
    EXPECT_EQ(window().grabber()->alpha(), 0.0);
    EXPECT_EQ(zoom(), "1/0|1/0|1/0");

    const auto from = mark();
    slideToRow(2, 1);
    EXPECT_EQ(zoom(), "1/0|1/0|1.75/3") << "the bottom row lies over the grabber";
    slideToRow(2, 3);
    EXPECT_EQ(ticks(from), "taptic 1001") << "moving within a row ticks once";
    // The row left behind drops back to scale 1 but keeps z 2, which places it above rows never
    // entered, at 0.
    slideToRow(1);
    EXPECT_EQ(zoom(), "1/0|1.75/3|1/2");
    // The list is 150 wide and starts at the grabber's left edge, so a point 150 left of the
    // grabber's centre lies outside it.
    slideTo({finger_.x - 150, rowCentre(1).y});
    EXPECT_EQ(zoom(), "1/0|1/2|1/2") << "off the rows: back to normal size";
    slideToRow(0);
    EXPECT_EQ(zoom(), "1.75/3|1/2|1/2");
    EXPECT_EQ(ticks(from), "taptic 1001|taptic 1001|taptic 1001") << "no tick off the rows";

    // Lifting over the top row chooses its item. The fade targets are set at once, while the
    // window itself opens only as the fade ends, between 0.29 and 0.31 after the lift.
    screen().touchUp();
    EXPECT_EQ(zoom(), "1/2|1/2|1/2");
    EXPECT_EQ(hosted(), kSafari);
    EXPECT_EQ(list().indexPathForSelectedRow(), (NSIndexPath{0, 0}));
    EXPECT_EQ(window().blackout()->alpha(), 0.0);
    EXPECT_EQ(list().alpha(), 0.0);
    EXPECT_EQ(window().grabber()->alpha(), 1.0);
    device().advance(0.29);
    EXPECT_FALSE(window().isOpen()) << "the window opens when the fade completes";
    device().advance(0.02);
    EXPECT_TRUE(window().isOpen());
}

TEST_F(QuickSwitch, LiftingOnTheApplicationInFrontGoesHomeAndLeavesTheWindowClosed) {
    struct Case {
        const char* name;
        std::int64_t row;
        const char* homes;
        bool open;
    };
    // Maps is launched so it is in front. Row 2 holds kMaps, so lifting there sends the device
    // home and leaves the window closed. Row 1 holds kNotes, so lifting there opens the window.
    for (const Case& c : {Case{"front application", 2, "home", false}, Case{"another one", 1, "", true}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from a restarted simulator and a fresh boot, so the previous case
        // leaves nothing behind.
        restartSimulator(true);
        boot();
        run({"launch com.apple.Maps", "wait 1"});
        ASSERT_EQ(front(), kMaps);
        holdGrabber();
        ASSERT_EQ(items(), (Items{kSafari, kNotes, kMaps}));
        slideToRow(c.row);
        const auto from = mark();
        screen().touchUp();
        EXPECT_EQ(traces(from, {"home"}), c.homes) << "home goes at once";
        device().advance(1);
        // Both cases pin the lifted row's item; they differ only in whether home is pressed and
        // whether the window opens.
        EXPECT_EQ(hosted(), items()[static_cast<std::size_t>(c.row)]);
        EXPECT_EQ(window().isOpen(), c.open);
    }
}

TEST_F(QuickSwitch, ReleasingOffTheRowsOrACancelledPressPinsNothing) {
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "released off the rows");
        restartSimulator(true);
        boot();
        holdGrabber();
        slideToRow(1);
        // The finger moves left of the list at the touch-down height, so its last report before
        // the press ends is over no row.
        slideTo({finger_.x - 150, finger_.y});
        if (cancelled) screen().touchCancel();
        else screen().touchUp();
        device().advance(1);
        EXPECT_EQ(hosted(), std::nullopt);
        EXPECT_FALSE(window().isOpen());
        EXPECT_EQ(list().alpha(), 0.0);
        EXPECT_EQ(window().blackout()->alpha(), 0.0);
        EXPECT_EQ(window().grabber()->alpha(), 1.0);
        // The end of the press clears this flag, so the next press loads the list afresh.
        EXPECT_FALSE(overlay().windowModule.quickSwitchLoaded);
    }
}

TEST_F(QuickSwitch, ThePreviousPressesLastRowGivesNoTickUntilTheFingerMovesOn) {
    boot();
    holdGrabber();
    slideToRow(1);
    screen().touchCancel();
    device().advance(1);

    // The first press ended with row 1 as its last row. In the second press, reaching row 1 again
    // neither ticks nor enlarges it; moving on to row 2 does both.
    const auto from = mark();
    holdGrabber();
    slideToRow(1);
    EXPECT_EQ(ticks(from), "");
    EXPECT_EQ(zoom(), "1/0|1/0|1/0");
    slideToRow(2);
    EXPECT_EQ(ticks(from), "taptic 1001");
    EXPECT_EQ(zoom(), "1/0|1/2|1.75/3") << "the row left behind goes above the untouched ones";
}

TEST_F(QuickSwitch, AHardPressChoosesAtOnceOnlyWithVibrationAndAnEngine) {
    struct Case {
        const char* name;
        double pressure;
        bool vibrate, engine;
        const char* ticks;
        bool chosen;
    };
    // A pressure of 800.5 chooses at once with tick 1002, while exactly 800 gives only the row's
    // 1001, so the threshold is strictly above 800. With vibration off or no taptic engine, even
    // 900 neither ticks nor chooses.
    for (const Case& c : {Case{"hard", 800.5, true, true, "taptic 1002", true},
                          Case{"exactly 800", 800, true, true, "taptic 1001", false},
                          Case{"vibration off", 900, false, true, "", false},
                          Case{"no taptic engine", 900, true, false, "", false}}) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        boot({kMaps, kNotes, kSafari}, {setBool("quickSwitchVibrate", c.vibrate)});
        // The engine flag changes after boot, before the press, and still governs that press.
        device().config().hasTapticEngine = c.engine;
        holdGrabber();
        const auto from = mark();
        // The finger stays at the touch-down point, which lies in the bottom row (kMaps); only the
        // pressure changes.
        slideTo(finger_, c.pressure);
        EXPECT_EQ(ticks(from), c.ticks);
        EXPECT_EQ(hosted(), c.chosen ? std::optional<std::string>(kMaps) : std::nullopt);
        // A chosen press has already unloaded the list, while the other cases keep it loaded until
        // the lift.
        EXPECT_EQ(overlay().windowModule.quickSwitchLoaded, !c.chosen);
        // A chosen press has ended: the lift reports nothing more.
        screen().touchUp();
        device().advance(1);
        // Every case ends with kMaps hosted: the hard press chose it, and the others choose it on
        // lifting over the same row.
        EXPECT_EQ(hosted(), kMaps);
        EXPECT_EQ(ticks(from), c.ticks);
        EXPECT_TRUE(window().isOpen());
    }
}

TEST_F(QuickSwitch, APressHardFromItsFirstReportChoosesFromTheListAsLastLaidOut) {
    boot();
    const CGRect creationFrame = list().frame();
    // Unlike holdGrabber, the first move reports pressure 1000 before the long press has begun, so
    // the press is hard from its first report.
    auto hardHold = [&] {
        finger_ = screen().centerOfFirstVisibleView("TWGrabber").value_or(CGPoint{});
        ASSERT_TRUE(screen().touchDown(finger_));
        screen().touchMove(finger_, 1000);
        device().advance(kLongPressBegins);
    };
    auto from = mark();
    hardHold();
    EXPECT_EQ(items(), (Items{kSafari, kNotes, kMaps})) << "loaded";
    EXPECT_EQ(ticks(from), "taptic 1002");
    EXPECT_EQ(list().frame(), creationFrame) << "neither laid out";
    EXPECT_EQ(window().blackout()->alpha(), 0.0) << "nor shown";
    EXPECT_EQ(hosted(), std::nullopt) << "the list at its creation frame lies away from the grabber";
    screen().touchUp();
    device().advance(1);

    // Once a press has laid the list out over the grabber, a hard first report finds its row.
    holdGrabber();
    // A normal hold lays the list out over the grabber; cancelling it pins nothing.
    screen().touchCancel();
    device().advance(1);
    // Bringing kNotes to the front reorders the list to kSafari, kMaps, kNotes. The bottom row
    // under the finger now holds kNotes, found from where the previous press laid the rows out.
    springBoard().sharedInstance<SBAppSwitcherModel>()->addToFront(kNotes);
    from = mark();
    hardHold();
    EXPECT_EQ(items(), (Items{kSafari, kMaps, kNotes}));
    EXPECT_EQ(hosted(), kNotes);
    screen().touchUp();
    device().advance(1);
    EXPECT_TRUE(window().isOpen());
}

TEST_F(QuickSwitch, WhileTheWindowIsOpenALongPressGoesFullScreenWhateverTheSetting) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "list enabled" : "list disabled");
        restartSimulator(true);
        boot({kMaps, kNotes}, {setBool("quickSwitchEnabled", enabled)});
        // With an application pinned and the window open, the long press sends the window full
        // screen instead of loading the list, whatever quickSwitchEnabled holds.
        pinAndOpen(kMaps);
        // Going full screen squares the container's corners at once.
        CALayer& container = window().applicationContainerView()->layer();
        holdGrabber();
        EXPECT_EQ(container.cornerRadius, 0.0);
        // Rounding the corners by hand checks that the next move report squares them again.
        container.cornerRadius = 10;
        slideTo({finger_.x, finger_.y - 20});
        EXPECT_EQ(container.cornerRadius, 0.0) << "at every report";
        screen().touchUp();
        device().advance(1);
        EXPECT_TRUE(window().isFullscreen());
        EXPECT_EQ(window().quickSwitchArray(), std::nullopt) << "the list never loads";
        EXPECT_EQ(list().alpha(), 0.0);
        EXPECT_EQ(hosted(), kMaps);
    }
}

TEST_F(QuickSwitch, WithTheListOffOrNoPreferenceFileALongPressChangesNothing) {
    using testing_support::kNul;
    // Favourites listed from a file with a key that holds a NUL stopped the phone: such a file
    // is unreadable.
    platform::PlistDictionary favouritesWithANul;
    // Builds a dictionary with the list on, favourites chosen and one favourite key holding a NUL.
    // binaryWithNuls turns it into the bytes written as the preferences file in the third case.
    favouritesWithANul.setBool("quickSwitchEnabled", true);
    favouritesWithANul.setString("quickSwitchAppSelection", "favorites");
    const std::string nulKey = "TWFavorite-com.example" + std::string(kNul) + "x";
    favouritesWithANul.setBool(nulKey, true);
    const std::string unreadable = testing_support::binaryWithNuls(favouritesWithANul, {nulKey});
    struct Case {
        const char* name;
        std::function<void()> apply;
    };
    // Each case's change comes after boot, between presses. Every case must end with no list,
    // nothing shown, nothing chosen and no tick.
    for (const Case& c : {Case{"list off", [this] { run(setBool("quickSwitchEnabled", false)); }},
                          Case{"no file", [this] { run("prefs remove-file"); }},
                          Case{"a key holding a NUL", [this, &unreadable] {
                                   writeFile(testing_support::kPreferencesFile, unreadable);
                               }}}) {
        SCOPED_TRACE(c.name);
        restartSimulator(true);
        boot();
        c.apply();
        const auto from = mark();
        holdGrabber();
        // The finger moves 120 up from the touch-down point, which would lie over row 1 had the
        // list been loaded.
        slideTo({finger_.x, finger_.y - 120});
        screen().touchUp();
        device().advance(1);
        EXPECT_EQ(window().quickSwitchArray(), std::nullopt);
        EXPECT_EQ(window().blackout()->alpha(), 0.0);
        EXPECT_EQ(window().grabber()->alpha(), 1.0);
        EXPECT_EQ(hosted(), std::nullopt);
        EXPECT_EQ(ticks(from), "");
    }
}

TEST_F(QuickSwitch, APressWhoseListWasShownEndsWithTheFadeWhenTheListGoesOffMeanwhile) {
    // Two ways of turning the list off mid-press, each ended by lifting or by cancelling, make
    // four runs.
    for (const std::string& setting : {setBool("quickSwitchEnabled", false), std::string("prefs remove-file")})
        for (const bool cancelled : {false, true}) {
            SCOPED_TRACE(setting + (cancelled ? ", cancelled" : ", lifted"));
            restartSimulator(true);
            boot();
            holdGrabber();
            slideToRow(1);
            ASSERT_EQ(window().blackout()->alpha(), 0.8);
            // The list is already shown over the grabber when the setting changes, so the end of
            // the press must still fade it out.
            run(setting);
            if (cancelled) screen().touchCancel();
            else screen().touchUp();
            device().advance(1);
            EXPECT_EQ(window().blackout()->alpha(), 0.0);
            EXPECT_EQ(list().alpha(), 0.0);
            EXPECT_EQ(window().grabber()->alpha(), 1.0);
            EXPECT_EQ(hosted(), std::nullopt) << "nothing is chosen with the list off";
            EXPECT_FALSE(overlay().windowModule.quickSwitchLoaded) << "the next press loads afresh";
        }
}

TEST_F(QuickSwitch, TheCountTakesTheFirstSwitcherItemsAndReversesThem) {
    boot();
    const struct {
        const char* count;  // type and value
        Items rows;
    } cases[] = {
        {nullptr, {kSafari, kNotes, kMaps}},
        {"int 0", {}},
        {"int 2", {kNotes, kMaps}},
        {"int 5", {kSafari, kNotes, kMaps}},
        {"int -1", {kSafari, kNotes, kMaps}},
        {"int 4294967298", {kNotes, kMaps}},  // cut to 32 bits: 2
        {"real 2.9", {kNotes, kMaps}},
        {"real 1e300", {kSafari, kNotes, kMaps}},  // the largest integer, cut to 32 bits: -1
        {"real -1e300", {}},                       // the smallest, cut to 32 bits: 0
    };
    // All cases share one boot. Each one sets or deletes quickSwitchItemCount, holds, checks, then
    // cancels and waits a second, so the next press starts with the list closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count ? c.count : "absent");
        // The switcher holds kMaps, kNotes, kSafari from most recent. A count of 2 takes kMaps and
        // kNotes and shows them reversed, kNotes then kMaps. A count of 5 stops at the three there
        // are, and -1 takes all.
        run(c.count ? std::string("prefs set quickSwitchItemCount ") + c.count
                    : "prefs delete quickSwitchItemCount");
        holdGrabber();
        EXPECT_EQ(items(), c.rows);
        EXPECT_EQ(list().numberOfRowsInSection(0), static_cast<std::int64_t>(c.rows.size()));
        screen().touchCancel();
        device().advance(1);
    }
}

TEST_F(QuickSwitch, FavouritesKeepTheirKeyOrderUnlimitedAndUnreversed) {
    // The count of 1 is ignored and the favourites are not reversed. Maps, set to NO, is left out,
    // and Music is listed though it is not in the switcher. As the last two keys show, a key
    // holding the prefix after other text still counts, with the prefix taken out of the name.
    boot({kMaps, kNotes}, {"prefs set quickSwitchAppSelection string favorites",
                           "prefs set quickSwitchItemCount int 1",
                           favorite("com.apple.Music"), setBool("TWFavorite-com.apple.Maps", false),
                           "prefs set myTWFavorite-com.apple.mobilenotes bool YES",
                           "prefs set TWFavorite-TWFavorite-com.apple.mobilesafari bool YES"});
    holdGrabber();
    EXPECT_EQ(items(), (Items{"com.apple.Music", "mycom.apple.mobilenotes", kSafari}));
}

TEST_F(QuickSwitch, AnEmptyListShowsNothingAndTheNextPressLoadsAfresh) {
    boot({kMaps}, {"prefs set quickSwitchAppSelection string favorites"});
    const auto from = mark();
    holdGrabber();
    // The finger slides 100 up over an empty list: nothing is shown and the grabber stays visible.
    slideTo({finger_.x, finger_.y - 100});
    EXPECT_EQ(window().quickSwitchArray(), Items{});
    EXPECT_EQ(window().blackout()->alpha(), 0.0);
    EXPECT_EQ(window().grabber()->alpha(), 1.0);
    screen().touchUp();
    device().advance(1);
    EXPECT_FALSE(overlay().windowModule.quickSwitchLoaded);
    EXPECT_EQ(hosted(), std::nullopt);
    EXPECT_EQ(ticks(from), "");

    // A favourite added between presses is picked up, because the empty press left the list
    // unloaded.
    run(favorite(kMaps));
    holdGrabber();
    EXPECT_EQ(items(), Items{kMaps});
    EXPECT_EQ(window().blackout()->alpha(), 0.8);
}

TEST_F(QuickSwitch, EachRowShowsItsApplicationsIconAndBadge) {
    // Sets up five installed applications with different badge values and one favourite,
    // com.example.gone, that is not installed, listed in key order.
    boot({}, {"app com.example.zero Zero badge=0", "app com.example.three Three badge=3",
              "app com.example.plain Plain", "app com.example.empty Empty badge=",
              "app com.example.word Word badge=new", "prefs set quickSwitchAppSelection string favorites",
              favorite("com.example.zero"), favorite("com.example.three"), favorite("com.example.plain"),
              favorite("com.example.empty"), favorite("com.example.word"), favorite("com.example.gone")});
    holdGrabber();
    const struct {
        const char* text;
        bool shown;
    } badges[] = {{"", false}, {"3", true}, {"", false}, {"", false}, {"new", true}, {"", false}};
    ASSERT_EQ(list().numberOfRowsInSection(0), 6);
    for (std::int64_t row = 0; row < 6; ++row) {
        SCOPED_TRACE(items()[static_cast<std::size_t>(row)]);
        const Ref<UITableViewCell> cell = list().cellForRowAtIndexPath({0, row});
        EXPECT_EQ(cell->reuseIdentifier(), "Cell");
        EXPECT_EQ(cell->layer().cornerRadius, 5.0);
        ASSERT_EQ(cell->subviews().size(), 2u) << "the content view and the icon, on the row itself";
        // Index 1 is the icon view, after the content view at 0. The badge label is the icon's
        // first subview.
        const auto icon = std::dynamic_pointer_cast<UIImageView>(cell->subviews()[1]);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->frame(), CGRectMake(2, 2, 26, 26));
        EXPECT_EQ(icon->contentMode(), UIViewContentModeScaleAspectFit);
        const auto badge = std::dynamic_pointer_cast<UILabel>(icon->subviews().at(0));
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->frame(), CGRectMake(18, -6, 16, 16)) << "the theme's badge frame";
        EXPECT_EQ(badge->font()->pointSize, 10.0);
        EXPECT_EQ(badge->layer().cornerRadius, 8.0);
        EXPECT_EQ(badge->text(), badges[row].text);
        EXPECT_EQ(badge->isHidden(), !badges[row].shown);
        // Only the five installed applications are required to have an icon.
        if (row < 5) {
            EXPECT_TRUE(icon->image()) << "the installed application's icon";
        }
        EXPECT_EQ(components(cell->backgroundColor()), (Components{1, 1, 1, 1})) << "white";
    }

    // Choosing an application that is not installed still pins it.
    slideToRow(5);
    screen().touchUp();
    EXPECT_EQ(hosted(), "com.example.gone");
}

TEST_F(QuickSwitch, RowsTakeTheirIconFrameFromTheThemeOnlyWhenItAppliesToThem) {
    // %s takes true or false, making appliesToQuickSwitchItems a plist <true/> or <false/>. The
    // frame height of 60 becomes the row height.
    const std::string config = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frame</key><dict><key>height</key><real>60</real></dict>
  <key>iconFrame</key><dict>
    <key>x</key><real>5</real><key>y</key><real>6</real><key>width</key><real>40</real><key>height</key><real>41</real>
    <key>appliesToQuickSwitchItems</key><%s/>
    <key>badgeFrame</key><dict><key>x</key><real>1</real><key>y</key><real>2</real><key>width</key><real>12</real><key>height</key><real>4</real><key>fontSize</key><real>7</real></dict>
  </dict>
</dict></plist>)";
    struct Case {
        const char* theme;
        const char* applies;  // none: no configuration at all
        CGRect icon, badge;
        double rowHeight;
    };
    // The cases share the device root: each theme has a folder of its own, chosen once the
    // grabber stands (built from the default theme).
    for (const Case& c : {Case{"Applies.theme", "true", CGRectMake(5, 6, 40, 41), CGRectMake(1, 2, 12, 4),
                               60},
                          Case{"Own.theme", "false", CGRectMake(2, 2, 26, 26), CGRectMake(1, 2, 12, 4), 60},
                          Case{"Missing.theme", nullptr, CGRectMake(2, 2, 26, 26), CGRect{}, 0}}) {
        SCOPED_TRACE(c.theme);
        restartSimulator(true);
        // Deleting the theme key before boot keeps the previous case's theme out of this boot.
        run("prefs delete theme");
        boot({kMaps, kNotes});
        if (c.applies) {
            char text[1024];
            std::snprintf(text, sizeof text, config.c_str(), c.applies);
            writeFile(std::string("/Library/Tarnwick/themes/") + c.theme + "/config.plist", text);
        }
        run(std::string("prefs set theme string ") + c.theme);
        holdGrabber();
        // Two items give two rows. With no config.plist, the row height is 0 and the badge frame
        // empty. With false, the default icon frame stays but the theme's badge frame still
        // applies.
        EXPECT_EQ(list().frame().size.height, 2 * c.rowHeight);
        EXPECT_EQ(list().rectForRowAtIndexPath({0, 1}).size.height, c.rowHeight);
        const Ref<UIView> icon = list().cellForRowAtIndexPath({0, 1})->subviews()[1];
        EXPECT_EQ(icon->frame(), c.icon);
        EXPECT_EQ(icon->subviews().at(0)->frame(), c.badge);
    }
}

// A PNG of one opaque colour, written under the device root.
void writeSolidPicture(const std::filesystem::path& hostPath, double red, double green, double blue) {
    // A picture of 42 × 110 matches the frame width and height that the adaptive test's theme
    // config gives the grabber.
    std::filesystem::create_directories(hostPath.parent_path());
    const drawing::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 42, 110));
    {
        // The context is released when this block ends, before the surface is written out.
        const drawing::CairoContext cr(cairo_create(surface.get()));
        cairo_set_source_rgb(cr.get(), red, green, blue);
        cairo_paint(cr.get());
    }
    cairo_surface_write_to_png(surface.get(), hostPath.c_str());
}

TEST_F(QuickSwitch, AdaptiveRowsTakeTheGrabberPicturesAverageColour) {
    struct Case {
        const char* theme;
        bool adaptive, picture;
        std::optional<Components> colour;
    };
    // The cases share the device root: each theme has a folder of its own.
    for (const Case& c : {Case{"Tinted.theme", true, true, Components{0.2, 0.4, 0.6, 1}},
                          Case{"Bare.theme", true, false, std::nullopt},
                          Case{"Plain.theme", false, true, Components{1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.theme);
        restartSimulator(true);
        const std::string theme = std::string("/Library/Tarnwick/themes/") + c.theme;
        writeFile(theme + "/config.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frame</key><dict><key>x</key><real>8</real><key>width</key><real>42</real><key>height</key><real>110</real></dict></dict></plist>)");
        if (c.picture) writeSolidPicture(hostPath(theme + "/assets/grabber_closed.png"), 0.2, 0.4, 0.6);
        boot({kMaps}, {std::string("prefs set theme string ") + c.theme,
                       setBool("qsUseAdaptiveColor", c.adaptive)});
        holdGrabber();
        const Ref<UIColor> row = list().cellForRowAtIndexPath({0, 0})->backgroundColor();
        // The list's background follows the row's colour in each case, including no colour.
        EXPECT_EQ(list().backgroundColor(), row);
        if (c.colour) {
            EXPECT_TRUE(componentsNear(components(row), *c.colour));
        } else {
            EXPECT_EQ(row, nullptr);
        }
    }
}

TEST_F(QuickSwitch, AverageColourMultipliesThePremultipliedChannelsByTheAlphaAgain) {
    boot();
    const struct {
        const char* name;
        std::uint32_t edge, middle;  // cairo's premultiplied ARGB
        Components colour;
        double tolerance;
    } cases[] = {
        {"opaque", 0xFF336699u, 0xFF336699u, {0.2, 0.4, 0.6, 1}, 1e-9},
        {"transparent", 0x00000000u, 0x00000000u, {0, 0, 0, 1}, 1e-9},
        {"half transparent red", 0x80800000u, 0x80800000u, {128.0 * 128 / (255 * 255), 0, 0, 1}, 1e-9},
        // The whole picture counts: a red middle of 40 × 44 points in 84 × 220 of blue.
        {"blue with a red middle", 0xFF0000FFu, 0xFFFF0000u, {24.0 / 255, 0, 231.0 / 255, 1}, 1.0 / 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawing::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 84, 220));
        // Cairo requires pending drawing to be flushed before pixels are written directly, and the
        // surface to be marked dirty afterwards.
        cairo_surface_flush(surface.get());
        auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
        // Rows may be padded, so the stride in bytes divided by four gives the pixels per row
        // rather than the width.
        const int perRow = cairo_image_surface_get_stride(surface.get()) / 4;
        // x 22 to 61 and y 88 to 131 make the 40 × 44 middle: 1760 of 18480 pixels, about 9.5%.
        // Red averages 255 × 0.095 ≈ 24 and blue 255 × 0.905 ≈ 231, hence the tolerance of 1/255.
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 84; ++x)
                pixels[y * perRow + x] = x >= 22 && x < 62 && y >= 88 && y < 132 ? c.middle : c.edge;
        cairo_surface_mark_dirty(surface.get());
        // The surface is moved into the image and not used again here.
        const Ref<UIImage> image = UIImage::imageWithSurface(springBoard(), std::move(surface), c.name);
        ASSERT_TRUE(image->respondsToSelector("averageColor"));
        EXPECT_TRUE(componentsNear(components(tarnwick::averageColor(*image)), c.colour, c.tolerance));
    }
}

TEST_F(QuickSwitch, WindowOpacityMultipliesIntoTheListAndTheGrabber) {
    boot({kMaps, kNotes}, {"prefs set windowOpacity real 0.5"});
    // An opacity of 0.5 leaves the window at 0.5. It is multiplied into the list's shown alpha of
    // 1, and into the grabber's alpha of 1 once the press ends off the rows.
    ASSERT_EQ(window().alpha(), 0.5);
    holdGrabber();
    EXPECT_EQ(list().alpha(), 0.5);
    slideTo({finger_.x - 150, finger_.y});
    screen().touchUp();
    EXPECT_EQ(window().grabber()->alpha(), 0.5);
    EXPECT_EQ(window().alpha(), 0.5);
}

}  // namespace
