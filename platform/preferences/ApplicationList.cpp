/*
 * Lists the device's configured applications as bundle identifier and display name pairs, sorted
 * by name without regard to case, and fetches one application's icon at the size a settings row
 * draws it.
 */
#include "preferences/ApplicationList.h"

#include "runtime/Device.h"
#include "runtime/Process.h"
#include "springboard/IconArt.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace platform {

namespace {

// A settings row's icon is 29 points square, drawn at twice that in pixels.
constexpr double kIconPixels = 58;

// Folds one byte at a time, so only single-byte letters change case. The cast to unsigned char
// keeps std::tolower defined for bytes above 127.
std::string foldedCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::vector<ListedApplication> installedApplications(const Process& process) {
    std::vector<ListedApplication> listed;
    for (const InstalledApp& app : process.device().config().apps) listed.push_back({app.bundleIdentifier, app.name});
    // Names that fold to the same text are ordered by bundle identifier, so the order does not
    // depend on the input. For example ("mail", "b.id") sorts before ("Mail", "c.id").
    std::sort(listed.begin(), listed.end(), [](const ListedApplication& a, const ListedApplication& b) {
        return std::forward_as_tuple(foldedCase(a.displayName), a.bundleIdentifier) <
               std::forward_as_tuple(foldedCase(b.displayName), b.bundleIdentifier);
    });
    return listed;
}

Ref<UIImage> applicationIcon(Process& process, const ListedApplication& application) {
    return springboard::appIconImage(process, application.bundleIdentifier, application.displayName, kIconPixels);
}

}  // namespace platform
