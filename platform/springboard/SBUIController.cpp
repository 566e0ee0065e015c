/*
 * Answers through the app switcher's own state in SpringBoard's process.
 */
#include "springboard/SBUIController.h"

#include "springboard/SBDeckSwitcherViewController.h"

bool SBUIController::isAppSwitcherShowing() const { return springboard::isSwitcherShowing(process()); }
