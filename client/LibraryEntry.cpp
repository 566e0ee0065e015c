// The hooking framework's entry into TarnwickClient, once per process it loads into.
#include "Client.h"

#include <memory>

extern "C" platform::LoadedLibrary* SubstrateLibraryLoad(platform::Process& process) {
    auto client = std::make_unique<tarnwick::Client>(process);
    client->load();
    return client.release();
}
