// The report forms: an alert with a text view whose text goes to the backend from 11 UTF-16
// code units on, with the device's identifier, name, model and system version, and a
// confirmation on the root page loaded last. What the server sees runs against the embedded
// server and a real one.
#include "settings/SettingsFixture.h"

#include "ReportForms.h"
#include "RootListController.h"
#include "SettingsPanel.h"

#include "device/Phone.h"
#include "uikit/UIAlertController.h"
#include "uikit/UITextView.h"


namespace settings_testing {
namespace {

// The steps are a template so that both the embedded fixture and the per-server fixture can share
// them.
template <class Base>
class ReportFormsSteps : public Base {
protected:
    // Opens the form, waits for the keyboard, types and sends; then lets the store answer.
    void send(const std::string& button, const std::string& text) {
        this->user().tapRow(button);
        // The 0.3 s wait is what lets the text view become first responder; typing earlier throws,
        // as the text-view test shows.
        this->device().advance(0.3);
        this->user().typeText(text);
        this->user().tapAlertAction("Send");
        // One second covers the store's answer and the confirmation that follows it.
        this->device().advance(1);
    }
};

using ReportForms = ReportFormsSteps<SettingsFixture>;

TEST_F(ReportForms, OnlyTextsOfMoreThanTenUtf16CodeUnitsAreSent) {
    bootUnlocked();
    openPanel();
    struct Case {
        const char* name;
        std::string text;
        bool sent;
    };
    const std::vector<Case> cases{
        {"ten characters", "0123456789", false},
        {"eleven characters", "0123456789A", true},
        {"eleven spaces", std::string(11, ' '), true},
        {"line feeds count", "line\nfeeds\n", true},
        {"an emoji counts two", "123456789\xF0\x9F\x98\x80", true},
        {"eight and an emoji are ten", "12345678\xF0\x9F\x98\x80", false},
        {"accented letters count one", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", false},
    };
    // This keeps a running count of sent reports, since the store keeps each one across cases. A
    // sent case must add exactly one, and an unsent case none.
    std::size_t stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send("Report a Bug", c.text);
        const auto reports = storedObjects("Bug_Reports");
        if (c.sent) {
            ASSERT_EQ(reports.size(), ++stored);
            EXPECT_EQ(reports.back().at("details"), c.text);
            ASSERT_TRUE(screen().alert);
            EXPECT_EQ(screen().alert->title, "Tarnwick");
            EXPECT_EQ(screen().alert->message, "Your bug report has been submitted. Thank you!");
            // Dismissing the confirmation leaves the page ready for the next case's tap.
            user().tapAlertAction("Ok");
        } else {
            EXPECT_EQ(reports.size(), stored);
            // An unsent text brings no confirmation either.
            EXPECT_FALSE(screen().alert);
        }
    }
}

TEST_F(ReportForms, TheFeatureRequestFormAsksForAnIdeaAndConfirmsItsOwnKind) {
    bootUnlocked();
    openPanel();

    user().tapRow("Request a Feature");
    device().advance(0.3);
    ASSERT_TRUE(screen().alert);
    EXPECT_EQ(screen().alert->title, "Feature Request");
    // The trailing line feeds in the message are part of the expected text, exactly as given.
    EXPECT_EQ(screen().alert->message, "Got an idea? Tell me about it!\n\n\n\n\n");
    EXPECT_EQ(screen().alert->actions, (std::vector<std::string>{"Send", "Cancel"}));
    user().typeText("A dark grabber, please");
    user().tapAlertAction("Send");
    device().advance(1);

    EXPECT_EQ(storedObjects("Feature_Requests").size(), 1u);
    EXPECT_EQ(screen().alert->message, "Your feature request has been submitted. Thank you!");
}

TEST_F(ReportForms, TheTextViewStandsInTheBoxAndTakesTheKeyboardOnceTheAlertIsUp) {
    bootUnlocked();
    openPanel();
    user().tapRow("Report a Bug");
    auto* alert = dynamic_cast<UIAlertController*>(rootPage().presentedViewController().get());
    ASSERT_NE(alert, nullptr);
    Ref<UITextView> textView;
    // Every subview is checked, and the last UITextView found is the one kept.
    for (const auto& subview : alert->view()->subviews())
        if (auto found = std::dynamic_pointer_cast<UITextView>(subview)) textView = found;
    ASSERT_TRUE(textView);
    EXPECT_EQ(textView->frame(), CGRectMake(10, 100, 250, 90));
    EXPECT_FALSE(textView->isFirstResponder());
    // Before the wait the text view has no keyboard, and the simulated user refuses to type.
    EXPECT_THROW(user().typeText("too early"), sim::SettingsError);

    device().advance(0.3);
    EXPECT_TRUE(textView->isFirstResponder());
}

TEST_F(ReportForms, TheConfirmationShowsOnTheRootPageLoadedLast) {
    bootUnlocked();
    openPanel();
    // This keeps the page that opened the form, so it can be compared with the page loaded after
    // going back in.
    const Ref<tarnwick::RootListController> first = panel().currentRootPage;
    user().tapRow("Report a Bug");
    device().advance(0.3);
    user().typeText("Sent from the first page");
    user().tapAlertAction("Send");

    // Back and in again before the store has answered.
    user().goBack();
    user().tapRow("Tarnwick");
    // Only now does the store answer, after a second root page has loaded.
    device().advance(1);

    const Ref<tarnwick::RootListController> last = panel().currentRootPage;
    ASSERT_NE(last, first);
    auto* confirmation = dynamic_cast<UIAlertController*>(last->presentedViewController().get());
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->message(), "Your bug report has been submitted. Thank you!");
    // The page that sent the report presents nothing; the confirmation went only to the newest
    // one.
    EXPECT_EQ(first->presentedViewController(), nullptr);
}

using ReportsOnEachServer = ReportFormsSteps<BackendSettingsFixture>;

TEST_P(ReportsOnEachServer, AReportLandsWithItsFourFieldsAndTheConfirmationFollowsTheSave) {
    // A quote inside the name checks that it reaches the server unchanged. The system version is
    // set so the reported value can be traced: "10.3.2" is reported as "10.30".
    simulator_->config().deviceName = "Office \"phone\"";
    simulator_->config().systemVersion = "10.3.2";
    bootUnlocked();
    openPanel();
    struct Case {
        const char* button;
        const char* backendClass;
        std::string text;
        const char* confirmation;
    };
    const std::vector<Case> cases{
        {"Report a Bug", "Bug_Reports", "It says \"done\" but it isn't", "Your bug report has been submitted. Thank you!"},
        {"Report a Bug", "Bug_Reports", "line one\nline two\r\n\ttabbed \\ slash", "Your bug report has been submitted. Thank you!"},
        {"Request a Feature", "Feature_Requests", "Grüße aus Köln, 東京 and back",
         "Your feature request has been submitted. Thank you!"},
        {"Request a Feature", "Feature_Requests", "astral \xF0\x9F\x98\x80\xF0\x9D\x84\x9E'; DROP TABLE objects; --",
         "Your feature request has been submitted. Thank you!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        user().tapRow(c.button);
        device().advance(0.3);
        user().typeText(c.text);
        user().tapAlertAction("Send");
        // This runs pending work without moving the clock, which shows that the confirmation is
        // not raised until the save completes.
        device().runUntilIdle();
        EXPECT_FALSE(screen().alert) << "the confirmation waits for the save";
        device().advance(1);

        std::vector<platform::BackendFields> landed;
        // The server may keep objects from earlier cases or runs. Filtering by text finds this
        // case's object, and requiring exactly one catches a duplicate send.
        for (const auto& report : storedObjects(c.backendClass))
            if (report.at("details") == c.text) landed.push_back(report);
        ASSERT_EQ(landed.size(), 1u);
        const auto identifier = installationIdentifier();
        ASSERT_TRUE(identifier);
        EXPECT_EQ(landed[0], (platform::BackendFields{{"deviceId", *identifier},
                                                      {"deviceName", "Office \"phone\" (iPhone9,3)"},
                                                      {"details", c.text},
                                                      {"iOS", "10.30"}}));
        ASSERT_TRUE(screen().alert);
        EXPECT_EQ(screen().alert->message, c.confirmation);
        user().tapAlertAction("Ok");
    }
}

TEST_P(ReportsOnEachServer, CancelAndAFailedSaveSendAndShowNothing) {
    restartSimulator(true);
    bootUnlocked();
    openPanel();
    user().tapRow("Report a Bug");
    device().advance(0.3);
    user().typeText("Something went wrong here");
    // Cancel after typing must send nothing and show nothing.
    user().tapAlertAction("Cancel");
    device().advance(1);
    EXPECT_FALSE(screen().alert);

    for (const auto& c : this->backendFailures()) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        // The client takes the panel's settings at the next load of the root page.
        user().goBack();
        user().tapRow("Tarnwick");
        device().advance(1);
        send("Report a Bug", std::string("Nothing arrives: ") + c.name);
        EXPECT_FALSE(screen().alert);
        const auto traces = backendTraces();
        ASSERT_FALSE(traces.empty());
        // The newest trace line shows how the POST ended, and must begin with the failure's
        // expected text.
        EXPECT_TRUE(traces.back().starts_with("trace: backend POST Bug_Reports: " + c.traced)) << traces.back();
        c.mendIt();
    }
    // After Cancel and every failure, the server holds no bug report for this device.
    EXPECT_TRUE(storedObjects("Bug_Reports").empty());
}

INSTANTIATE_TEST_SUITE_P(Servers, ReportsOnEachServer, testing_support::kEveryBackend, testing_support::backendName);

TEST(ReportedSystemVersion, IsTheVersionReadAsAFloatWithTwoDecimals) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"10.2", "10.20"}, {"10.3.1", "10.30"}, {"10.3.2", "10.30"}, {"9.3.5", "9.30"}, {"", "0.00"}, {"beta", "0.00"}};
    for (const auto& [version, reported] : cases) EXPECT_EQ(tarnwick::reportedSystemVersion(version), reported) << version;
}

TEST_F(ReportForms, TheHardwareModelComesFromTheKernelAndIsEmptyWhenItDoesNotFit) {
    // The model is set before boot on the simulator's configuration, and changed afterwards on the
    // running device's. The second read sees the change, so the value is fetched at each call.
    simulator_->config().hardwareModel = std::string(99, 'x');
    bootUnlocked();
    EXPECT_EQ(tarnwick::hardwareModelString(springBoard()), std::string(99, 'x'));
    device().config().hardwareModel = std::string(100, 'x');
    // The model is returned whole at 99 characters and as an empty string at 100.
    EXPECT_EQ(tarnwick::hardwareModelString(springBoard()), "");
}

}  // namespace
}  // namespace settings_testing
