// The audio-visual framework's media player: it plays and pauses. Both are messages, so that
// a library can watch every player of the process.
#pragma once

#include "runtime/Message.h"

class AVPlayer : public NSObject {
public:
    static constexpr const char* className = "AVPlayer";
    using Super = NSObject;

    // The platform's own implementations set the rate to 1 and to 0.
    static constexpr platform::Message<AVPlayer, void()> kPlay{"play"};
    static constexpr platform::Message<AVPlayer, void()> kPause{"pause"};

    static void registerMethods(platform::ObjCClass& cls);

    void play() { kPlay(*this); }
    void pause() { kPause(*this); }
    double rate() const { return rate_; }

private:
    double rate_ = 0;
};
