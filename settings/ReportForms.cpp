/*
 * Builds the report alert and, on "Send", turns its text into a backend object saved in the
 * background. presentReportForm hands the text view's contents to send, which drops short texts,
 * fills the fields from the stored identifier, the device, hardwareModelString and
 * reportedSystemVersion, and starts the save. The save's callback calls presentConfirmation, which
 * shows its alert on whatever page the panel holds as currentRootPage at that moment, not
 * necessarily the page that showed the form.
 */
#include "ReportForms.h"

#include "RootListController.h"
#include "SettingsPanel.h"
#include "TWHelper.h"

#include "backend/PFObject.h"
#include "device/Kernel.h"
#include "runtime/Process.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextView.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace tarnwick {

namespace {

// Reports carry more than ten code units.
constexpr std::size_t kShortestReport = 11;

void presentConfirmation(platform::Process& process, const ReportForm& form, bool succeeded) {
    // A failed save shows nothing: the user gets no alert either way except on success.
    if (!succeeded) return;
    SettingsPanel* panel = SettingsPanel::in(process);
    // The panel may be absent from the process, or no root page has loaded yet; then the
    // confirmation is skipped.
    if (!panel || !panel->currentRootPage) return;
    auto alert = process.make<UIAlertController>("Tarnwick", form.confirmation, UIAlertControllerStyleAlert);
    alert->addAction(process.make<UIAlertAction>("Ok", UIAlertActionStyleDefault, [](const Ref<UIAlertAction>&) {}));
    panel->currentRootPage->presentViewControllerAnimated(alert, true);
}

void send(platform::Process& process, const ReportForm& form, const std::string& text) {
    // Measured as NSString length, so "0123456789" (10 units) is dropped and an 11-letter text is
    // sent; five emoji count 10 units and are dropped too.
    if (utf16Length(text) < kShortestReport) return;
    auto report = PFObject::objectWithClassName(process, form.backendClass);
    // Without a stored identifier the report goes without one.
    if (auto identifier = TWHelper::makeUUID(process)) report->setObjectForKey(identifier, "deviceId");
    const Ref<UIDevice> device = UIDevice::currentDevice(process);
    report->setObjectForKey(device->name() + " (" + hardwareModelString(process) + ")", "deviceName");
    report->setObjectForKey(text, "details");
    report->setObjectForKey(reportedSystemVersion(device->systemVersion()), "iOS");
    // process and form are captured by reference because the callback runs after send returns;
    // form is always one of the constant forms, which outlive it.
    report->saveInBackgroundWithBlock([&process, &form](bool succeeded, const Ref<NSError>&) {
        presentConfirmation(process, form, succeeded);
    });
}

}  // namespace

void presentReportForm(RootListController& page, const ReportForm& form) {
    platform::Process& process = page.process();
    auto alert = process.make<UIAlertController>(form.title, form.message, UIAlertControllerStyleAlert);
    // The text view's frame is in the alert's own view; the form's message ends in blank lines
    // that make room for it.
    auto textView = process.make<UITextView>(form.textViewFrame);
    alert->view()->addSubview(textView);
    alert->addAction(process.make<UIAlertAction>("Send", UIAlertActionStyleDefault,
                                                 [&process, &form, textView](const Ref<UIAlertAction>&) {
                                                     send(process, form, std::string(textView->text()));
                                                 }));
    alert->addAction(process.make<UIAlertAction>("Cancel", UIAlertActionStyleCancel, nullptr));
    // The completion runs once the alert is on screen, which is when the text view can take the
    // keyboard.
    page.presentViewControllerAnimated(alert, true, [textView] { textView->becomeFirstResponder(); });
}

std::string hardwareModelString(platform::Process& process) {
    std::array<int, 2> name{platform::CTL_HW, platform::HW_MACHINE};
    // In: the buffer's capacity; sysctl rewrites it with the length it used.
    std::size_t size = 100;
    char* machine = static_cast<char*>(std::calloc(size, 1));
    if (!machine) return {};
    // A failed query (non-zero return) yields an empty model, so the report's device name ends in
    // " ()".
    const bool answered =
        platform::sysctl(process, name.data(), static_cast<unsigned>(name.size()), machine, &size, nullptr, 0) == 0;
    std::string model = answered ? std::string(machine) : std::string();
    std::free(machine);
    return model;
}

std::size_t utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        // The lead byte fixes the sequence length: 0xF0-0xF7 four bytes, 0xE0-0xEF three,
        // 0xC0-0xDF two; continuation bytes and 0xF8 upward count as one byte each.
        if (lead >= 0xF0 && lead < 0xF8) length = 4;
        else if (lead >= 0xE0 && lead < 0xF0) length = 3;
        else if (lead >= 0xC0 && lead < 0xE0) length = 2;
        // A sequence cut off by the end of the text is counted byte by byte instead of reading
        // past it.
        if (i + length > text.size()) length = 1;
        // Only four-byte sequences lie outside the Basic Multilingual Plane and need a surrogate
        // pair: "é" (2 bytes) is 1 unit, "😀" (4 bytes) is 2.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

std::string reportedSystemVersion(const std::string& systemVersion) {
    // Text that does not start with a number reads as 0 and is reported as "0.00".
    const float version = std::strtof(systemVersion.c_str(), nullptr);
    char text[32];
    std::snprintf(text, sizeof text, "%0.02f", static_cast<double>(version));
    return text;
}

}  // namespace tarnwick
