// Hosting of an application's display inside SpringBoard. Requesters (strings) enable and
// disable hosting; each requester has one host view, which shows the application's live
// display while that requester is enabled and the application runs, and nothing otherwise.
// Whether the scene is in the background does not matter to the host view: a background
// application keeps its last display, which here is its live one, since a simulated
// application only draws anew when something changes it.
#pragma once

#include "runtime/Object.h"
#include "uikit/UIView.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Process;
}

class FBSceneHostManager;

// The view that shows a hosted application's display: its bounds are the application's
// screen in the application's interface orientation (landscape when it stands landscape).
class FBSceneHostWrapperView : public UIView {
public:
    static constexpr const char* className = "FBSceneHostWrapperView";
    using Super = UIView;

    FBSceneHostWrapperView(CGRect frame, const Ref<FBSceneHostManager>& manager, std::string requester)
        : UIView(frame), manager_(manager), requester_(std::move(requester)) {}

    // The application whose display the view shows now, or none.
    std::optional<std::string> hostedBundleIdentifier() const;

    void drawContent(cairo_t* context) const override;

private:
    platform::Process* hostedProcess() const;

    WeakRef<FBSceneHostManager> manager_;
    std::string requester_;
};

struct HostingRequester {
    std::string requester;
    std::optional<std::int64_t> priority;  // as last given by enableHostingForRequester:priority:
};

class FBSceneHostManager : public NSObject {
public:
    static constexpr const char* className = "FBSceneHostManager";
    using Super = NSObject;

    explicit FBSceneHostManager(std::string bundleIdentifier)
        : bundleIdentifier_(std::move(bundleIdentifier)) {}

    const std::string& bundleIdentifier() const { return bundleIdentifier_; }

    // Enabling a requester that is already enabled keeps its place; the first requester
    // enabled turns the application's hosting on, the last one disabled turns it off.
    void enableHostingForRequesterOrderFront(const std::string& requester, bool orderFront);
    void enableHostingForRequesterPriority(const std::string& requester, std::int64_t priority);
    void disableHostingForRequester(const std::string& requester);
    // The requester's host view, the same one at every call; enables the requester when asked.
    Ref<FBSceneHostWrapperView> hostViewForRequesterEnableAndOrderFront(const std::string& requester,
                                                                        bool enableAndOrderFront);

    // The enabled requesters, in the order they were enabled.
    const std::vector<HostingRequester>& enabledRequesters() const { return enabled_; }
    bool isHostingEnabledForRequester(const std::string& requester) const;

    // The application's interface turned: its host views take its screen as it now stands.
    void applicationInterfaceDidTurn();

private:
    HostingRequester& enable(const std::string& requester);
    CGRect applicationScreen() const;

    std::string bundleIdentifier_;
    std::vector<HostingRequester> enabled_;
    std::map<std::string, Ref<FBSceneHostWrapperView>> hostViews_;
};
