// The simulated phone: the device with every layer of the platform put together. Its
// processes link Foundation, UIKit and the media frameworks; the hooking framework's loader
// loads the substrate libraries into a process as it launches (into SpringBoard after
// Activator, which they link); and its applications start as their kind has them. Its network
// reaches the servers of the world it is given (WorldServers.h) by their names.
#pragma once

#include "device/SubstrateLoader.h"
#include "runtime/Device.h"

namespace platform {

class Phone : public Device {
public:
    Phone(std::filesystem::path root, DeviceConfig config, const WorldServers* world = nullptr);
    ~Phone() override;

    void registerFrameworkClasses(Runtime& runtime) override;
    void loadLibraries(Process& process) override;
    Process& startApplicationProcess(const std::string& bundleIdentifier, const std::string& name) override;

private:
    SubstrateLoader loader_;
};

}  // namespace platform
