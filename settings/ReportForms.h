// The bug-report and feature-request forms of the root page: an alert with a text view;
// "Send" stores the typed text (from 11 UTF-16 code units on) with the device's installation
// identifier, name, hardware model and system version as a new object of the backend, and a
// confirmation shows on the root page loaded last once the object is saved.
#pragma once

#include "core/Geometry.h"

#include <cstddef>
#include <string>

namespace platform {
class Process;
}

namespace tarnwick {

class RootListController;

struct ReportForm {
    const char* title;
    const char* message;
    CGRect textViewFrame;  // in the alert's view
    const char* backendClass;
    const char* confirmation;
};

inline constexpr ReportForm kBugReportForm{
    "Bug Report",
    "What kind of issues are you facing? What are the steps to recreate the issue?\n\n\n\n\n",
    {{10, 100}, {250, 90}},
    "Bug_Reports",
    "Your bug report has been submitted. Thank you!"};

inline constexpr ReportForm kFeatureRequestForm{
    "Feature Request",
    "Got an idea? Tell me about it!\n\n\n\n\n",
    {{10, 70}, {250, 90}},
    "Feature_Requests",
    "Your feature request has been submitted. Thank you!"};

// Shown from the page that received the button's action; the text view takes the keyboard
// once the alert is on screen.
void presentReportForm(RootListController& page, const ReportForm& form);

// The kernel's name for the hardware ("iPhone9,3"); empty when the query fails.
std::string hardwareModelString(platform::Process& process);

// NSString length: UTF-16 code units, a character outside the Basic Multilingual Plane
// counting two (a byte that is not UTF-8 counts one).
std::size_t utf16Length(const std::string& text);

// "%0.02f" of the system version read as a 32-bit float ("10.3.2" reads 10.3: "10.30").
std::string reportedSystemVersion(const std::string& systemVersion);

}  // namespace tarnwick
