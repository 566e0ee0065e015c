// The user-interface framework's classes, present in every process.
#pragma once

namespace platform {
class Runtime;
void registerUIKitClasses(Runtime& runtime);
}  // namespace platform
