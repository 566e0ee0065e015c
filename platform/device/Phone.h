// The simulated phone: the device with every layer of the platform put together. Its
// processes link Foundation, UIKit and the media frameworks; the hooking framework's loader
// loads the substrate libraries into a process as it launches (into SpringBoard after
// Activator, which they link); its applications start as their kind has them; and it runs
// the simulator's own object-store server, to which its network routes that server's name.
#pragma once

#include "backend/EmbeddedServer.h"
#include "device/SubstrateLoader.h"
#include "runtime/Device.h"

namespace platform {

class Phone : public Device {
public:
    Phone(std::filesystem::path root, DeviceConfig config);
    ~Phone() override;

    void registerFrameworkClasses(Runtime& runtime) override;
    void loadLibraries(Process& process) override;
    Process& startApplicationProcess(const std::string& bundleIdentifier, const std::string& name) override;

    // The simulator's own object-store server, listening from the start; the network routes
    // its name (EmbeddedServer::kHostName) to it.
    EmbeddedServer& backendServer() { return backend_; }

private:
    SubstrateLoader loader_;
    EmbeddedServer backend_;
};

}  // namespace platform
