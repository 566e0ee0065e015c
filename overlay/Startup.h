// What SpringBoard's finished launch and each unlock of its user interface set off: the
// first-run defaults, the installation identifier, the one side window, and the welcome at
// the first unlock.
#pragma once

class SpringBoard;

namespace tarnwick {

class Overlay;

class Startup {
public:
    explicit Startup(Overlay& overlay) : overlay_(overlay) {}

    // After SpringBoard's own applicationDidFinishLaunching:.
    void launchStep(SpringBoard& springBoard);
    // After SpringBoard's own _finishUIUnlockFromSource:withOptions:.
    void unlockStep();

private:
    void writeFirstRunDefaults();
    void storeInstallationIdentifier();
    // The one side window, made shared; false when it could not be made.
    bool createWindow();
    // A new window starts hidden unless the start-up pin is on; then it pins `startupApp`.
    void startupVisibilityAndPin();

    Overlay& overlay_;
};

}  // namespace tarnwick
