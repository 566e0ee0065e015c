// The panel's root page: the theme choice, the restart of the user interface behind a
// confirmation, the donation link, the report forms and the links to the appearance and
// behaviour pages, from the specifier list "Root". Loading the page starts the backend
// set-up and install tracking (BackendSetUp.h). The actions the list names are messages of
// the page's class, sent by name.
#pragma once

#include "preferences/PSListController.h"
#include "runtime/Message.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

class RootListController : public PSListController {
public:
    static constexpr const char* className = "RootListController";
    using Super = PSListController;

    using ThemeList = platform::Message<RootListController, std::optional<std::vector<std::string>>()>;
    static constexpr ThemeList kThemeTitles{"themeTitles"};
    static constexpr ThemeList kThemeValues{"themeValues"};
    using Action = platform::Message<RootListController, void()>;
    static constexpr Action kReportBug{"reportBug"};
    static constexpr Action kFeatureRequest{"featureRequest"};
    static constexpr Action kDonate{"donate"};
    static constexpr platform::Message<RootListController, void(Ref<NSObject>)> kConfirmRespring{"confirmRespring:"};
    static constexpr platform::Message<RootListController, bool()> kConnected{"connected"};

    static void registerMethods(platform::ObjCClass& cls);

    // The list "Root" loaded afresh at every call and kept as the page's specifiers.
    std::vector<Ref<PSSpecifier>> specifiers() override;

    // The theme folders' names without ".theme", and as they are; none when the themes
    // folder cannot be listed.
    std::optional<std::vector<std::string>> themeTitles();
    std::optional<std::vector<std::string>> themeValues();

    // "Respring" in the navigation bar: asks before restarting the user interface.
    void confirmRespring(const Ref<NSObject>& sender);
    // The confirmation's "Respring": ends backboardd, which restarts the user interface.
    void respring();
    void donate();
    void reportBug();
    void featureRequest();
    // Whether the backend's health address, as the panel's settings name it, answers; a
    // warning when it does not.
    bool connected();

protected:
    void viewDidLoad() override;
};

}  // namespace tarnwick
