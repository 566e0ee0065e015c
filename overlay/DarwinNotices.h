// The six system-wide notices the overlay follows inside SpringBoard: the in-app client's
// video and rotation notices and the settings panel's two, and the restart notice that a
// settings change makes due.
#pragma once

#include "core/UIOrientation.h"

namespace tarnwick {

class Overlay;

class DarwinNotices {
public:
    explicit DarwinNotices(Overlay& overlay) : overlay_(overlay) {}

    // Registers the six observers with the Darwin center, in order; never removed.
    void registerObservers();
    // Shows the restart alert when a settings change made it due, once.
    void showPendingRespringNotice();

private:
    void receivedShowGrabber();
    void receivedHideGrabber();
    void receivedSettingsChanged();
    void receivedRespawnWindow();
    void receivedRotationBegan();
    void receivedRotationCompleted();
    void followFrontOrientation(UIInterfaceOrientation orientation);
    UIInterfaceOrientation frontInterfaceOrientation() const;

    Overlay& overlay_;
};

}  // namespace tarnwick
