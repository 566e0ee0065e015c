/*
 * Installs the player's own play and pause, which only set rate_.
 */
#include "media/AVPlayer.h"

void AVPlayer::registerMethods(platform::ObjCClass& cls) {
    kPlay.define(cls, [](AVPlayer& self) { self.rate_ = 1; });
    kPause.define(cls, [](AVPlayer& self) { self.rate_ = 0; });
}
