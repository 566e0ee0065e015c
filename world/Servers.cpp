/*
 * Builds the embedded server on the store path inside the device root, and gives a loopback port
 * only for that server's host name.
 */
#include "world/Servers.h"

#include "core/FileSystem.h"

namespace world {

Servers::Servers(const std::filesystem::path& root)
    : backend_(platform::FileSystem(root).resolve(EmbeddedServer::kStorePath)) {}

std::optional<int> Servers::loopbackPort(const std::string& host) const {
    if (host == EmbeddedServer::kHostName) return backend_.port();
    // Any other host gets no local port.
    return std::nullopt;
}

}  // namespace world
