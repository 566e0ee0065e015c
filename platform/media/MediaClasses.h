// The classes of the media frameworks (media player, audio-visual kit and foundation), which
// every process that links the user-interface framework loads.
#pragma once

namespace platform {
class Runtime;
void registerMediaClasses(Runtime& runtime);
}  // namespace platform
