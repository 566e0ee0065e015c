// What a library leaves in each process it is loaded into: its per-process instance, which
// holds every value the library keeps for that process.
#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class LoadedLibrary {
public:
    virtual ~LoadedLibrary() = default;
    virtual std::string_view name() const = 0;
    // Named module variables of the library, as a debugger would read them (dlsym): the
    // simulator's inspector reads, never writes, through these.
    virtual Ref<NSObject> exportedObject(std::string_view) const { return nullptr; }
    virtual std::optional<double> exportedNumber(std::string_view) const { return std::nullopt; }
};

}  // namespace platform
