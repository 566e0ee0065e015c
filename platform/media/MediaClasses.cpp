/*
 * Registers AVPlayer and AVPlayerViewController with the given runtime.
 */
#include "media/MediaClasses.h"

#include "media/AVPlayer.h"
#include "media/AVPlayerViewController.h"
#include "runtime/Runtime.h"

namespace platform {

void registerMediaClasses(Runtime& runtime) {
    runtime.classFor<AVPlayer>();
    runtime.classFor<AVPlayerViewController>();
}

}  // namespace platform
