// The preference framework's list controller with a bundle of its own: rows from a specifier
// list, values from the domain's file or the specifier's default, switches that write the
// file and post their notification, buttons that send their action, choices from a data
// source.
#include "support/DeviceFixture.h"

#include "device/Device.h"
#include "device/Touchscreen.h"
#include "preferences/PSListController.h"
#include "preferences/PSSpecifier.h"
#include "preferences/PSTableCell.h"
#include "preferences/PreferenceBundle.h"
#include "preferences/PreferenceFiles.h"
#include "preferences/SettingsApplication.h"
#include "preferences/SettingsUser.h"
#include "runtime/Message.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

namespace {

constexpr const char* kBundlePath = "/Library/PreferenceBundles/Sample.bundle";
constexpr const char* kDomain = "com.example.sample";

// A page of a bundle, with the actions and data source its list names.
class SamplePage : public PSListController {
public:
    static constexpr const char* className = "SamplePage";
    using Super = PSListController;

    static void registerMethods(platform::ObjCClass& cls) {
        platform::Message<SamplePage, void()>{"tapped"}.define(cls, [](SamplePage& self) { self.trace += "tapped|"; });
        platform::Message<SamplePage, void(Ref<NSObject>)>{"tappedWith:"}.define(
            cls, [](SamplePage& self, const Ref<NSObject>& sender) {
                auto* specifier = dynamic_cast<PSSpecifier*>(sender.get());
                self.trace += "tappedWith:" + (specifier ? specifier->name() : std::string("?")) + "|";
            });
        platform::Message<SamplePage, std::optional<std::vector<std::string>>()>{"sizes"}.define(
            cls, [](SamplePage&) { return std::optional<std::vector<std::string>>({"Small", "Large"}); });
    }

    std::vector<Ref<PSSpecifier>> specifiers() override {
        if (_specifiers.empty()) _specifiers = loadSpecifiersFromPlistNameTarget(listName, ref<NSObject>());
        return _specifiers;
    }

    std::string listName = "Sample";
    std::string trace;
};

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
    void SetUp() override {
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
        platform::Process& settings = *device().applicationProcess(kSettingsBundleIdentifier);
        page = settings.make<SamplePage>();
        page->setBundle(&bundle_);
        auto& navigation = dynamic_cast<UINavigationController&>(*settings.keyWindow()->rootViewController());
        navigation.pushViewControllerAnimated(page, false);
        user = std::make_unique<platform::SettingsUser>(device(), simulator_->touchscreen("settings"));
        device().darwin().addObserver(springBoard(), "com.example.sample/changed",
                                      [this](const std::string&) { ++notices; },
                                      platform::SuspensionBehavior::deliverImmediately);
    }

    std::vector<platform::SettingsRow> rows() const { return user->screen()->page.rows; }

    Ref<SamplePage> page;
    std::unique_ptr<platform::SettingsUser> user;
    int notices = 0;

private:
    SampleBundle bundle_;
};

std::vector<std::string> describe(const std::vector<platform::SettingsRow>& rows) {
    std::vector<std::string> lines;
    for (const auto& row : rows) lines.push_back(row.title + " " + row.kind + " " + row.value.value_or("-"));
    return lines;
}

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
    platform::setPreference(device().files(), kDomain, "other", std::string("kept"));
    user->tapRow("Loud");
    device().runUntilIdle();
    auto file = platform::PlistDictionary::readFromFile(hostPath(platform::preferencesPath(kDomain)));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->contains("loud"));
    EXPECT_FALSE(file->boolValue("loud"));
    EXPECT_EQ(file->stringValue("other"), "kept");
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(describe(rows())[1], "Loud switch NO");
}

TEST_F(ListController, ButtonsSendTheirActionWithTheSpecifierOnlyWhenItTakesOne) {
    user->tapRow("Plain");
    user->tapRow("With sender");
    user->tapRow("Unanswered");
    EXPECT_EQ(page->trace, "tapped|tappedWith:With sender|");
}

TEST_F(ListController, AChoiceOpensItsItemsAndStoresTheOneChosen) {
    user->tapRow("Size");
    EXPECT_EQ(describe(rows()), (std::vector<std::string>{" group -", "Small item checked", "Large item -"}));
    user->tapRow("Large");
    EXPECT_EQ(describe(rows()), (std::vector<std::string>{" group -", "Small item -", "Large item checked"}));
    user->goBack();
    EXPECT_EQ(describe(rows())[2], "Size list Large");
    EXPECT_EQ(platform::readPreference(device().files(), kDomain, "size"), platform::PreferenceValue{std::string("l")});
}

TEST_F(ListController, AMissingListShowsNoRowsAndAMissingRowIsAClearError) {
    page->listName = "Missing";
    page->reloadSpecifiers();
    EXPECT_TRUE(rows().empty());
    EXPECT_THROW(user->tapRow("Loud"), platform::SettingsError);
}

TEST(SliderValue, StaysWithinItsBoundsAndOnItsSteps) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, double>> numbers;
        bool segmented;
        double requested, expected;
    };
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
        properties.setBool("isSegmented", c.segmented);
        const PSSpecifier slider("Slider", PSSliderCell, properties);
        EXPECT_DOUBLE_EQ(sliderValue(slider, c.requested), c.expected) << c.name;
    }
}

}  // namespace
