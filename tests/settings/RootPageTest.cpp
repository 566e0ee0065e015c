// The root page: the theme choice listed from the themes folder, the restart of the user
// interface behind its confirmation, the donation link, and the page that loaded last.
#include "settings/SettingsFixture.h"

#include "RootListController.h"
#include "SettingsPanel.h"
#include "TWHelper.h"

#include "core/FileSystem.h"
#include "device/Phone.h"
#include "preferences/PSSpecifier.h"
#include "runtime/Message.h"
#include "springboard/SBLockScreenManager.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace settings_testing {

using testing_support::kPreferencesFile;
namespace {

// This adds one lookup to the shared fixture, for the alert presented by the current root page.
class RootPage : public SettingsFixture {
protected:
    UIAlertController& presentedAlert() const {
        auto* alert = dynamic_cast<UIAlertController*>(rootPage().presentedViewController().get());
        // Throwing here gives a failure with a message instead of a null dereference when no alert
        // is up.
        if (!alert) throw std::logic_error("the root page presents no alert");
        return *alert;
    }
};

TEST_F(RootPage, ThemeListsAreTheFolderListingInItsOwnOrderWithEverySuffixRemovedFromTheTitles) {
    bootUnlocked();
    openPanel();
    struct Case {
        const char* name;
        std::vector<std::string> folders, files;
        // The titles are compared after sorting, because the listing comes in the file system's
        // order. Values and titles are checked against that order directly.
        std::vector<std::string> expectedTitles;  // sorted, for the order is the listing's
    };
    const std::vector<Case> cases{
        {"two themes", {"Blue.theme", "Default.theme"}, {}, {"Blue", "Default"}},
        {"every occurrence, and names without the suffix", {"Night.theme.theme"}, {"Notes"}, {"Night", "Notes"}},
        {"an empty folder", {}, {}, {}},
    };
    const std::filesystem::path themes = hostPath(tarnwick::TWHelper::themesPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a freshly made, empty folder so that earlier cases leave nothing
        // behind.
        std::filesystem::remove_all(themes);
        std::filesystem::create_directories(themes);
        for (const auto& folder : c.folders) std::filesystem::create_directories(themes / folder);
        for (const auto& file : c.files) writeFile(tarnwick::TWHelper::themesPath() + file, "x");
        const auto listing = platform::FileSystem(root()).contentsOfDirectoryAtPath(tarnwick::TWHelper::themesPath());

        const auto titles = rootPage().themeTitles();
        const auto values = rootPage().themeValues();
        ASSERT_TRUE(titles && values);
        // The values are the listing itself, suffixes and all, in the same order.
        EXPECT_EQ(*values, *listing);
        ASSERT_EQ(titles->size(), listing->size());
        for (std::size_t i = 0; i < titles->size(); ++i)
            EXPECT_EQ((*titles)[i], (*listing)[i].substr(0, (*listing)[i].find(".theme")));
        auto sorted = *titles;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, c.expectedTitles);
    }
    std::filesystem::remove_all(themes);
    // With the folder gone, both lists are absent rather than empty.
    EXPECT_EQ(rootPage().themeTitles(), std::nullopt);
    EXPECT_EQ(rootPage().themeValues(), std::nullopt);
}

TEST_F(RootPage, ChoosingAThemeStoresItsFolderName) {
    bootUnlocked();
    std::filesystem::create_directories(hostPath(tarnwick::TWHelper::themesPath() + "Blue.theme"));
    openPanel();
    EXPECT_EQ(rowValue("Theme"), "Default");

    user().choose("Theme", "Blue");

    // The preference stores the folder name with its suffix, while the row shows the title without
    // it.
    EXPECT_EQ(readPlist(kPreferencesFile)->stringValue("theme"), "Blue.theme");
    EXPECT_EQ(rowValue("Theme"), "Blue");
}

TEST_F(RootPage, RespringAsksFirstAndCancelChangesNothing) {
    bootUnlocked();
    openPanel();
    // The process pointer is kept so the test can show that Cancel leaves the same SpringBoard
    // running.
    platform::Process* board = &springBoard();

    user().tapRightButton();
    ASSERT_TRUE(screen().alert);
    EXPECT_EQ(screen().alert->title, "Alert");
    EXPECT_EQ(screen().alert->message, "Are you sure you want to respring?");
    EXPECT_EQ(screen().alert->actions, (std::vector<std::string>{"Cancel", "Respring"}));
    std::vector<std::int64_t> styles;
    for (const Ref<UIAlertAction>& action : presentedAlert().actions()) styles.push_back(action->style());
    // Cancel carries the cancel style and Respring the destructive one, in the order shown.
    EXPECT_EQ(styles, (std::vector<std::int64_t>{UIAlertActionStyleCancel, UIAlertActionStyleDestructive}));
    EXPECT_TRUE(logged("[Tarnwick] confirm respring"));

    user().tapAlertAction("Cancel");
    EXPECT_FALSE(screen().alert);
    EXPECT_EQ(&springBoard(), board);
    EXPECT_FALSE(logged("[Tarnwick] respring..."));
}

TEST_F(RootPage, RespringEndsBackboarddAndTheWholeUserInterfaceStartsAgain) {
    restartSimulator(true);
    bootUnlocked();
    openPanel();
    // A weak reference lets the test see the old application object destroyed without keeping it
    // alive.
    const WeakRef<UIApplication> oldBoard = UIApplication::sharedApplication(springBoard());
    user().tapRightButton();

    user().tapAlertAction("Respring");

    EXPECT_TRUE(logged("[Tarnwick] respring..."));
    const auto lines = outputLines();
    // The kill of backboardd must be spawned exactly once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "trace: spawn /usr/bin/killall killall backboardd"), 1);
    EXPECT_TRUE(oldBoard.expired());
    EXPECT_EQ(device().applicationProcess("com.apple.Preferences"), nullptr);
    EXPECT_TRUE(springBoard().sharedInstance<SBLockScreenManager>()->isUILocked());
    // Once the restart is done, Settings is gone and the phone is locked, so the user sees no
    // screen.
    EXPECT_FALSE(user().screen().has_value());
}

TEST_F(RootPage, DonateOpensTheDonationPage) {
    bootUnlocked();
    openPanel();
    user().tapRow("Donate");
    // Tapping the row opens exactly one URL and changes nothing else.
    EXPECT_EQ(device().openedURLs(), (std::vector<std::string>{"https://tarnwick.example/donate"}));
}

TEST_F(RootPage, EveryLoadBecomesTheCurrentRootPageAndEveryCallLoadsTheListAfresh) {
    bootUnlocked();
    openPanel();
    const Ref<tarnwick::RootListController> first = panel().currentRootPage;
    user().goBack();
    user().tapRow("Tarnwick");
    // Leaving the panel and coming back loads a new root page, which replaces the stored one.
    EXPECT_NE(panel().currentRootPage, first);
    EXPECT_EQ(screen().page.title, "Tarnwick");

    tarnwick::RootListController& page = rootPage();
    const auto once = page.specifiers();
    const auto twice = page.specifiers();
    ASSERT_FALSE(once.empty());
    // Each call to specifiers() builds new objects, and the page shows the ones from the latest
    // call.
    EXPECT_NE(once.front(), twice.front());
    EXPECT_EQ(page.shownSpecifiers().front(), twice.front());
}

using ConnectionCheck = BackendSettingsFixture;

TEST_P(ConnectionCheck, AnswersYesOnlyWhenTheServersHealthAddressAnswers) {
    const std::string warning = "[TarnwickPreferences: prefs-RootListController:457] WARN: No network connection!!!!!";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool connected;
    };
    const std::vector<Case> cases{
        {"answering", [] {}, true},
        {"no network", [this] { run("network off"); }, false},
        {"a server that is stopped",
         [this] {
             // Pointing at the stoppable address first means that stopping the server leaves no
             // answer at the place the panel asks.
             pointPanelAt(backend().stoppableAddress(), backend().clientKey());
             backend().stop();
         },
         false},
        {"an address where no server is mounted",
         [this] { pointPanelAt(backend().stoppableAddress() + "/elsewhere", backend().clientKey()); }, false},
        // The server answers whoever asks; the client does not send a password in the clear.
        {"an address with a password",
         [this] {
             std::string address = backend().stoppableAddress();
             // insert changes the local copy and returns it. It puts a user and password part
             // right after the scheme's "://", before the host.
             pointPanelAt(address.insert(address.find("://") + 3, "user:secret@"), backend().clientKey());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device: a new identifier.
        std::filesystem::remove_all(root());
        restartSimulator();
        bootUnlocked();
        openPanel();
        c.arrange();
        EXPECT_EQ(platform::sendMessage<bool>(rootPage(), "connected"), c.connected);
        // The warning is logged exactly when the answer is NO.
        EXPECT_EQ(logged(warning), !c.connected);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ConnectionCheck, testing_support::kEveryBackend, testing_support::backendName);

}  // namespace
}  // namespace settings_testing
