// The preference framework's list controller with a bundle of its own: rows from a specifier
// list, values from the domain's file or the specifier's default, switches that write the
// file and post their notification, buttons that send their action, choices from a data
// source, group footers below their group, and the application list in its two modes.
#include "support/DeviceFixture.h"

#include "SettingsUser.h"

#include "device/Phone.h"
#include "device/Touchscreen.h"
#include "preferences/PSListController.h"
#include "preferences/PSSpecifier.h"
#include "preferences/PSTableCell.h"
#include "preferences/PreferenceBundle.h"
#include "preferences/PreferenceFiles.h"
#include "preferences/SettingsApplication.h"
#include "runtime/Message.h"
#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <algorithm>

namespace {

// The sample lists are written under this path in SetUp and showList, and SampleBundle reports the
// same path as its bundle path.
constexpr const char* kBundlePath = "/Library/PreferenceBundles/Sample.bundle";
// This must match the "defaults" strings in the plist text exactly, because stored() and the file
// checks read this domain.
constexpr const char* kDomain = "com.example.sample";

// A page of a bundle, with the actions and data source its list names.
class SamplePage : public PSListController {
public:
    static constexpr const char* className = "SamplePage";
    using Super = PSListController;

    // Defines the selectors the sample list names: tapped and tappedWith: as button actions and
    // sizes as the Size row's titlesDataSource. Each action appends to trace, so a test sees which
    // actions arrived and in what order. The Unanswered button's nobodyAnswers is never defined
    // here.
    static void registerMethods(platform::ObjCClass& cls) {
        platform::Message<SamplePage, void()>{"tapped"}.define(cls, [](SamplePage& self) { self.trace += "tapped|"; });
        platform::Message<SamplePage, void(Ref<NSObject>)>{"tappedWith:"}.define(
            cls, [](SamplePage& self, const Ref<NSObject>& sender) {
                // A sender that is not a specifier is recorded as "?", which keeps it apart from a
                // specifier's name in the trace.
                auto* specifier = dynamic_cast<PSSpecifier*>(sender.get());
                self.trace += "tappedWith:" + (specifier ? specifier->name() : std::string("?")) + "|";
            });
        // The titles follow validValues in order, so "s" shows as Small and "l" as Large.
        platform::Message<SamplePage, std::optional<std::vector<std::string>>()>{"sizes"}.define(
            cls, [](SamplePage&) { return std::optional<std::vector<std::string>>({"Small", "Large"}); });
    }

    // The list is loaded once and then cached, so setting listName alone shows nothing new; the
    // tests call reloadSpecifiers after changing it.
    std::vector<Ref<PSSpecifier>> specifiers() override {
        if (_specifiers.empty()) _specifiers = loadSpecifiersFromPlistNameTarget(listName, ref<NSObject>());
        return _specifiers;
    }

    // Names the plist file under the bundle path; "Sample" matches Sample.plist from SetUp.
    std::string listName = "Sample";
    std::string trace;
};

// Supplies only the name and the path the page reads its lists from; both factory overrides return
// null.
class SampleBundle : public platform::PreferenceBundle {
public:
    std::string_view name() const override { return "Sample"; }
    const std::string& bundlePath() const override { return path_; }
    Ref<PSListController> makeListController(std::string_view) override { return nullptr; }
    Ref<PSTableCell> makeCell(std::string_view, std::int64_t, const std::optional<std::string>&,
                              const Ref<PSSpecifier>&) override {
        return nullptr;
    }

private:
    std::string path_ = kBundlePath;
};

class ListController : public testing_support::DeviceFixture {
protected:
    // Set-up lines of the device, before it boots.
    virtual std::vector<std::string> deviceSetUp() const { return {}; }

    // The subclass's device lines run first, before boot, so ApplicationList's applications exist
    // when Settings lists them. The plist is written before Preferences launches. The page gets
    // its bundle before it is pushed, and it is pushed without animation so its rows are on screen
    // at once.
    void SetUp() override {
        for (const std::string& line : deviceSetUp()) run(line);
        writeFile(std::string(kBundlePath) + "/Sample.plist", R"(<plist version="1.0"><dict>
            <key>title</key><string>Sample</string>
            <key>items</key><array>
              <dict><key>cell</key><string>PSGroupCell</string><key>label</key><string>Options</string></dict>
              <dict><key>cell</key><string>PSSwitchCell</string><key>label</key><string>Loud</string>
                    <key>key</key><string>loud</string><key>default</key><true/>
                    <key>defaults</key><string>com.example.sample</string>
                    <key>PostNotification</key><string>com.example.sample/changed</string></dict>
              <dict><key>cell</key><string>PSLinkListCell</string><key>label</key><string>Size</string>
                    <key>key</key><string>size</string><key>default</key><string>s</string>
                    <key>defaults</key><string>com.example.sample</string>
                    <key>titlesDataSource</key><string>sizes</string>
                    <key>validValues</key><array><string>s</string><string>l</string></array></dict>
              <dict><key>cell</key><string>PSButtonCell</string><key>label</key><string>Plain</string>
                    <key>action</key><string>tapped</string></dict>
              <dict><key>cell</key><string>PSButtonCell</string><key>label</key><string>With sender</string>
                    <key>action</key><string>tappedWith:</string></dict>
              <dict><key>cell</key><string>PSButtonCell</string><key>label</key><string>Unanswered</string>
                    <key>action</key><string>nobodyAnswers</string></dict>
            </array></dict></plist>)");
        run({"boot", "unlock", "alert dismiss", "launch com.apple.Preferences"});
        // The page is made inside the Settings process, because its rows are read from the screen
        // that process shows.
        platform::Process& settings = *device().applicationProcess(kSettingsBundleIdentifier);
        page = settings.make<SamplePage>();
        page->setBundle(&bundle_);
        auto& navigation =
            dynamic_cast<UINavigationController&>(*UIApplication::keyWindow(settings)->rootViewController());
        navigation.pushViewControllerAnimated(page, false);
        user = std::make_unique<sim::SettingsUser>(device(), simulator_->touchscreen("settings"));
        // Counts each delivery of the Loud switch's PostNotification name; the switch test expects
        // exactly one after a single tap.
        device().darwin().addObserver(springBoard(), "com.example.sample/changed",
                                      [this](const std::string&) { ++notices; },
                                      platform::SuspensionBehavior::deliverImmediately);
    }

    // Reads the rows as the user's screen shows them, so this follows whichever page is on top,
    // such as a choice page or the application list.
    std::vector<sim::SettingsRow> rows() const { return user->screen()->page.rows; }
    // Shows the page with the list of that name in place of the sample list.
    void showList(const std::string& name, const std::string& items) {
        writeFile(std::string(kBundlePath) + "/" + name + ".plist",
                  "<plist version=\"1.0\"><dict><key>items</key><array>" + items + "</array></dict></plist>");
        page->listName = name;
        page->reloadSpecifiers();
    }
    // Returns the top of the navigation stack, which is the page a tapped link pushed once the
    // user has opened one.
    PSListController& topPage() const {
        auto& navigation = dynamic_cast<UINavigationController&>(
            *UIApplication::keyWindow(*device().applicationProcess(kSettingsBundleIdentifier))->rootViewController());
        return dynamic_cast<PSListController&>(*navigation.topViewController());
    }
    // Yields nullopt when the domain's file has no such key, which the application tests use to
    // tell an untouched switch from one set to NO.
    std::optional<platform::PreferenceValue> stored(const std::string& key) const {
        return platform::readPreference(device().files(), kDomain, key);
    }

    Ref<SamplePage> page;
    std::unique_ptr<sim::SettingsUser> user;
    int notices = 0;

private:
    SampleBundle bundle_;
};

// Formats each row as "title kind value", with "-" for no value; the heading row of the sample
// list reads "Options group -".
std::vector<std::string> describe(const std::vector<sim::SettingsRow>& rows) {
    std::vector<std::string> lines;
    for (const auto& row : rows) lines.push_back(row.title + " " + row.kind + " " + row.value.value_or("-"));
    return lines;
}

// The file has no "loud" key yet, so the switch shows its default true as YES. Size shows Small
// because its default "s" maps to the first title from sizes. After "l" is written and the page
// reloads, the same row shows Large.
TEST_F(ListController, RowsComeFromTheListWithValuesFromTheFileOrTheirDefault) {
    EXPECT_EQ(user->screen()->page.title, "Sample");
    EXPECT_EQ(describe(rows()), (std::vector<std::string>{"Options group -", "Loud switch YES", "Size list Small",
                                                          "Plain button -", "With sender button -",
                                                          "Unanswered button -"}));
    platform::setPreference(device().files(), kDomain, "size", std::string("l"));
    page->reload();
    EXPECT_EQ(describe(rows())[2], "Size list Large");
}

TEST_F(ListController, ASwitchWritesTheDomainWholeAndPostsItsNotification) {
    // A key the switch does not own is written first, to check that the switch's write keeps the
    // rest of the domain.
    platform::setPreference(device().files(), kDomain, "other", std::string("kept"));
    user->tapRow("Loud");
    // The run loop is drained before the file and the notice count are checked.
    device().runUntilIdle();
    auto file = platform::PlistDictionary::readFromFile(hostPath(platform::preferencesPath(kDomain)));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->contains("loud"));
    // Tapping flips the shown default YES, so the stored value is false.
    EXPECT_FALSE(file->boolValue("loud"));
    EXPECT_EQ(file->stringValue("other"), "kept");
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(describe(rows())[1], "Loud switch NO");
}

// Plain's action takes no argument and tappedWith: receives the specifier named With sender. The
// tap on Unanswered, whose selector is undefined, is expected to throw nothing and to add nothing
// to the trace.
TEST_F(ListController, ButtonsSendTheirActionWithTheSpecifierOnlyWhenItTakesOne) {
    user->tapRow("Plain");
    user->tapRow("With sender");
    user->tapRow("Unanswered");
    EXPECT_EQ(page->trace, "tapped|tappedWith:With sender|");
}

// The choice page opens with an untitled group row and one item per title, and the check mark
// follows the stored value. After going back, the Size row shows the title Large, while the file
// holds the value "l".
TEST_F(ListController, AChoiceOpensItsItemsAndStoresTheOneChosen) {
    user->tapRow("Size");
    EXPECT_EQ(describe(rows()), (std::vector<std::string>{" group -", "Small item checked", "Large item -"}));
    user->tapRow("Large");
    EXPECT_EQ(describe(rows()), (std::vector<std::string>{" group -", "Small item -", "Large item checked"}));
    user->goBack();
    EXPECT_EQ(describe(rows())[2], "Size list Large");
    EXPECT_EQ(platform::readPreference(device().files(), kDomain, "size"), platform::PreferenceValue{std::string("l")});
}

// No Missing.plist is ever written, so the list is empty. Tapping a row that is not shown throws
// instead of doing nothing.
TEST_F(ListController, AMissingListShowsNoRowsAndAMissingRowIsAClearError) {
    page->listName = "Missing";
    page->reloadSpecifiers();
    EXPECT_TRUE(rows().empty());
    EXPECT_THROW(user->tapRow("Loud"), sim::SettingsError);
}

// The footerText key is added only for a non-empty footer, so group("C") makes a group with no
// footer.
std::string group(const std::string& label, const std::string& footer = "") {
    return "<dict><key>cell</key><string>PSGroupCell</string><key>label</key><string>" + label + "</string>" +
           (footer.empty() ? "" : "<key>footerText</key><string>" + footer + "</string>") + "</dict>";
}

std::string button(const std::string& label) {
    return "<dict><key>cell</key><string>PSButtonCell</string><key>label</key><string>" + label + "</string></dict>";
}

TEST_F(ListController, AGroupsFooterStandsBelowItsLastRowOrBelowItsHeadingWhenItHasNone) {
    // Twenty words of twelve letters and nineteen spaces make a 259-character footer, long enough
    // to wrap.
    const std::string longFooter(12, 'w');
    std::string wrapping;
    for (int word = 0; word < 20; ++word) wrapping += (word ? " " : "") + longFooter;
    // Table rows are A 0, a1 1, a2 2, B 3, C 4, c1 5, D 6, d1 7. B has no rows of its own, and C
    // has no footer.
    showList("Footers", group("A", "After A") + button("a1") + button("a2") + group("B", "After B") + group("C") +
                            button("c1") + group("D", wrapping) + button("d1"));

    // Each specifier carries its own group's footer text on the heading row, before any placement
    // in the table.
    std::vector<std::string> footers;
    for (const auto& row : rows()) footers.push_back(row.title + ":" + row.footer.value_or("-"));
    EXPECT_EQ(footers, (std::vector<std::string>{"A:After A", "a1:-", "a2:-", "B:After B", "C:-", "c1:-",
                                                 "D:" + wrapping, "d1:-"}));

    const UITableView& table = *page->table();
    struct Row {
        std::size_t row;
        std::optional<std::string> footer;
    };
    // A's footer falls on a2, its last row, not on a1. B's footer stays on B's heading at row 3.
    // C's last row, c1, has no footer. D's wrapped footer goes on d1.
    const std::vector<Row> expected{{1, std::nullopt}, {2, "After A"}, {3, "After B"}, {5, std::nullopt}, {7, wrapping}};
    for (const Row& r : expected) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(page->cellForRow(r.row)->footerText(), r.footer);
        const double height = table.rectForRowAtIndexPath({0, static_cast<std::int64_t>(r.row)}).size.height;
        // Row 3 is B's heading, so its base height is the group height, not the row height.
        const double body = r.row == 3 ? PSTableCell::kGroupHeight : PSTableCell::kRowHeight;
        // A row that carries a footer is taller by exactly the footer's height at the table's
        // width.
        if (r.footer) EXPECT_EQ(height, body + PSTableCell::footerHeight(*r.footer, table.bounds().size.width));
        else EXPECT_EQ(height, body);
    }
    EXPECT_GT(PSTableCell::footerHeight(wrapping, table.bounds().size.width),
              PSTableCell::footerHeight("After A", table.bounds().size.width))
        << "a long footer wraps onto more lines";
}

// A device whose applications' names sort differently by case and by identifier.
class ApplicationList : public ListController {
protected:
    // These lines run before boot. Beta and beta differ only in case, and the expected lists put
    // Beta (com.example.beta1) before beta (com.example.beta2).
    std::vector<std::string> deviceSetUp() const override {
        return {"app com.example.zebra zebra", "app com.example.beta2 beta", "app com.apple.Preferences Settings",
                "app com.example.alpha Alpha", "app com.example.beta1 Beta"};
    }
    // Marked opens one switch per application, stored under "on-" plus the identifier. Chosen
    // opens a single choice that stores the chosen identifier under "app".
    void showApplicationLinks() {
        showList("Apps", group("Apps") +
                             R"(<dict><key>cell</key><string>PSLinkCell</string><key>label</key><string>Marked</string>
                                <key>detail</key><string>ALApplicationListController</string>
                                <key>ALSettingsKeyPrefix</key><string>on-</string>
                                <key>defaults</key><string>com.example.sample</string></dict>
                             <dict><key>cell</key><string>PSLinkListCell</string><key>label</key><string>Chosen</string>
                                <key>detail</key><string>ALApplicationListController</string>
                                <key>ALSingleEnabledMode</key><true/><key>key</key><string>app</string>
                                <key>defaults</key><string>com.example.sample</string></dict>)");
    }
    // Every row of the page on top but its group has an icon.
    bool everyRowHasAnIcon() const {
        // begin() + 1 skips the group row at the head of the application list.
        const auto& shown = topPage().shownSpecifiers();
        return std::all_of(shown.begin() + 1, shown.end(), [](const Ref<PSSpecifier>& row) { return row->icon(); });
    }
};

TEST_F(ApplicationList, SwitchesListTheApplicationsByNameWithIconsAndWriteABooleanUnderThePrefix) {
    // Preset before the page shows, so the beta row opens as YES while every other switch opens as
    // NO.
    platform::setPreference(device().files(), kDomain, "on-com.example.beta2", true);
    showApplicationLinks();
    EXPECT_EQ(describe(rows())[1], "Marked link -");
    user->tapRow("Marked");
    EXPECT_EQ(user->screen()->page.title, "Marked");
    EXPECT_EQ(describe(rows()), (std::vector<std::string>{" group -", "Alpha switch NO", "Beta switch NO",
                                                          "beta switch YES", "Settings switch NO",
                                                          "zebra switch NO"}));
    EXPECT_TRUE(everyRowHasAnIcon());

    // Setting the same value twice is expected to store true once without error.
    user->setValue("Alpha", "YES");
    user->setValue("Alpha", "YES");
    // Switching beta off writes an explicit false, and the untouched Beta row leaves its key
    // absent.
    user->setValue("beta", "NO");
    EXPECT_EQ(stored("on-com.example.alpha"), platform::PreferenceValue{true});
    EXPECT_EQ(stored("on-com.example.beta2"), platform::PreferenceValue{false});
    EXPECT_EQ(stored("on-com.example.beta1"), std::nullopt);
    EXPECT_EQ(describe(rows())[1], "Alpha switch YES");
    // "on" is not an accepted switch value, so the step throws and nothing is stored for zebra.
    EXPECT_THROW(user->setValue("zebra", "on"), sim::SettingsError);
    EXPECT_EQ(stored("on-com.example.zebra"), std::nullopt);
}

TEST_F(ApplicationList, ASingleChoiceStoresTheChosenIdentifierAndShowsTheApplicationsName) {
    showApplicationLinks();
    // With no "app" key in the file, the row shows no value.
    EXPECT_EQ(describe(rows())[2], "Chosen list -");

    user->choose("Chosen", "zebra");

    // The file holds the identifier, while the row shows the application's name, zebra.
    EXPECT_EQ(stored("app"), platform::PreferenceValue{std::string("com.example.zebra")});
    EXPECT_EQ(describe(rows())[2], "Chosen list zebra");
    user->tapRow("Chosen");
    EXPECT_EQ(describe(rows()), (std::vector<std::string>{" group -", "Alpha item -", "Beta item -", "beta item -",
                                                          "Settings item -", "zebra item checked"}));
    EXPECT_TRUE(everyRowHasAnIcon());
}

TEST(SliderValue, StaysWithinItsBoundsAndOnItsSteps) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, double>> numbers;
        bool segmented;
        double requested, expected;
    };
    // Without bounds the range is 0 to 1, so 1.5 clamps to 1. With min 1, max 10 and 9 segments,
    // each step is (10 - 1) / 9 = 1, so 6.4 goes to 6 and 6.5 to 7. The same bounds without
    // isSegmented keep 6.4.
    const std::vector<Case> cases{
        {"no bounds: 0 to 1", {}, false, 1.5, 1},
        {"below the minimum", {{"min", 0.2}, {"max", 1}}, false, 0, 0.2},
        {"free", {{"min", 0.2}, {"max", 1}}, false, 0.55, 0.55},
        {"on the nearest step", {{"min", 1}, {"max", 10}, {"segmentCount", 9}}, true, 6.4, 6},
        {"half way rounds up", {{"min", 1}, {"max", 10}, {"segmentCount", 9}}, true, 6.5, 7},
        {"steps only when segmented", {{"min", 1}, {"max", 10}, {"segmentCount", 9}}, false, 6.4, 6.4},
    };
    for (const Case& c : cases) {
        platform::PlistDictionary properties;
        for (const auto& [key, value] : c.numbers) properties.setReal(key, value);
        // isSegmented is set on every case, so an unsegmented slider is tested with an explicit
        // false.
        properties.setBool("isSegmented", c.segmented);
        const PSSpecifier slider("Slider", PSSliderCell, properties);
        EXPECT_DOUBLE_EQ(sliderValue(slider, c.requested), c.expected) << c.name;
    }
}

}  // namespace
