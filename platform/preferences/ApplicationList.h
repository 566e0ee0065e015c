// The application list of the settings ecosystem: the installed applications as preference
// pages offer them to the user, each with its display name and icon, sorted by display name.
// A settings bundle uses it through the page ALApplicationListController, which a link of
// its specifier list names as its "detail".
#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

class UIImage;

namespace platform {

class Process;

struct ListedApplication {
    std::string bundleIdentifier;
    std::string displayName;
};

// The applications installed on the device, by display name without regard to case (equal
// names by bundle identifier).
std::vector<ListedApplication> installedApplications(const Process& process);

// The application's icon as a row of a settings page shows it.
Ref<UIImage> applicationIcon(Process& process, const ListedApplication& application);

}  // namespace platform
