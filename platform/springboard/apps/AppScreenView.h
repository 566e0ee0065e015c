// The one screen a simulated application shows: its colour, its name in large text, and the
// interface orientation it stands in, in words under a small arrow that points up, laid out
// for the view's current bounds.
#pragma once

#include "uikit/UIViewController.h"

#include <string>

namespace springboard {

class AppScreenView : public UIView {
public:
    static constexpr const char* className = "AppScreenView";
    using Super = UIView;

    AppScreenView(CGRect frame, std::string bundleIdentifier, std::string name)
        : UIView(frame), bundleIdentifier_(std::move(bundleIdentifier)), name_(std::move(name)) {}

    void drawContent(cairo_t* context) const override;

private:
    std::string bundleIdentifier_;
    std::string name_;
};

// The screen's controller: simulated applications turn to portrait and both landscape
// orientations, and upside down on a tablet.
class AppViewController : public UIViewController {
public:
    static constexpr const char* className = "AppViewController";
    using Super = UIViewController;

    explicit AppViewController(std::string name) : name_(std::move(name)) {}

    bool shouldAutorotateToInterfaceOrientation(std::int64_t orientation) const override;

protected:
    void loadView() override;

private:
    std::string name_;
};

}  // namespace springboard
