// The servers of the world a simulated phone lives in, which the simulator provides: the
// embedded object-store server of the device's root, under the name the package's
// Backend.plist gives it (EmbeddedServer::kHostName). Made before the phone, and kept until
// the phone has gone, since its processes may be talking to them as they end.
#pragma once

#include "network/WorldServers.h"
#include "world/EmbeddedServer.h"

#include <filesystem>
#include <optional>
#include <string>

namespace world {

class Servers : public platform::WorldServers {
public:
    // The servers of the device in `root`; none listens before it is started.
    explicit Servers(const std::filesystem::path& root);

    std::optional<int> loopbackPort(const std::string& host) const override;

    EmbeddedServer& backend() { return backend_; }
    const EmbeddedServer& backend() const { return backend_; }

private:
    EmbeddedServer backend_;
};

}  // namespace world
