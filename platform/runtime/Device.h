// The device its processes share: its root folder, clock, system log, notification centres,
// description, orientation, network and its processes (SpringBoard and the applications). The
// servers of the world around it, if any, are handed to it and outlive it (WorldServers.h).
// The phone that puts the layers together (device/Phone.h) says what every process links,
// what loads into a launching process and how an application starts.
#pragma once

#include "core/DeviceConfig.h"
#include "core/FileSystem.h"
#include "core/Scheduler.h"
#include "core/SystemLog.h"
#include "core/UIOrientation.h"
#include "network/DeviceNetwork.h"
#include "runtime/NotificationCenters.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Process;
class Runtime;

class Device {
public:
    Device(std::filesystem::path root, DeviceConfig config, const WorldServers* world = nullptr);
    virtual ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    const DeviceConfig& config() const { return config_; }
    DeviceConfig& config() { return config_; }
    FileSystem& files() { return files_; }
    Scheduler& scheduler() { return scheduler_; }
    SystemLog& log() { return log_; }
    DarwinNotifyCenter& darwin() { return darwin_; }
    DistributedNotificationCenter& distributedCenter() { return distributed_; }
    // The device's network (on at boot), which worker threads send through.
    DeviceNetwork& network() { return network_; }
    bool isNetworkOn() const { return network_.isOn(); }
    void setNetworkOn(bool on) { network_.setOn(on); }

    // The classes of the frameworks every process links, registered as the process starts.
    virtual void registerFrameworkClasses(Runtime& runtime) = 0;
    // The libraries that load into a process as it launches, before its application object
    // is made the shared one.
    virtual void loadLibraries(Process& process) = 0;
    // Starts an application's process, with its libraries, application object and first
    // screen (executable: the application's name).
    virtual Process& startApplicationProcess(const std::string& bundleIdentifier, const std::string& name) = 0;

    // The main-thread checker: work that belongs on the main thread (a completion handed to
    // a library's code, a presentation) reports here; what ran on another thread is kept so
    // that a test can see it.
    void checkMainThread(const std::string& what);
    std::vector<std::string> mainThreadViolations() const;

    // The addresses applications asked the system to open (UIApplication openURL:), in order.
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    void noteOpenedURL(std::string url) { openedURLs_.push_back(std::move(url)); }

    // kCFCoreFoundationVersionNumber, as every process reads it.
    double coreFoundationVersionNumber() const { return config_.coreFoundationVersion; }

    // The physical orientation.
    UIDeviceOrientation orientation() const { return orientation_; }
    void setOrientation(UIDeviceOrientation orientation) { orientation_ = orientation; }

    // Events the simulator traces ("darwin NAME", "launch BUNDLE suspended", ...).
    void trace(const std::string& event) const;
    void setTraceListener(std::function<void(const std::string&)> listener) {
        traceListener_ = std::move(listener);
    }

    // FrontBoard's channel from the processes to SpringBoard: a process reports that its
    // interface turned (its status bar orientation changed), with the rotation's duration.
    void setInterfaceTurnObserver(std::function<void(Process&, double duration)> observer) {
        interfaceTurnObserver_ = std::move(observer);
    }
    void interfaceDidTurn(Process& process, double duration) const;

    // SpringBoard, once booted.
    Process* springBoard() const { return springBoard_.get(); }
    void setSpringBoard(std::unique_ptr<Process> process);
    // A running application's process, or none.
    Process* applicationProcess(const std::string& bundleIdentifier) const;
    Process& addApplicationProcess(std::unique_ptr<Process> process);
    void removeApplicationProcess(const std::string& bundleIdentifier);
    std::vector<Process*> applicationProcesses() const;

    void advance(double seconds) { scheduler_.advance(seconds); }
    void runUntilIdle() { scheduler_.runUntilIdle(); }

protected:
    // Every process ends, SpringBoard first; what the device shares stays.
    void endProcesses();

private:
    DeviceConfig config_;
    FileSystem files_;
    Scheduler scheduler_;
    SystemLog log_;
    DarwinNotifyCenter darwin_;
    DistributedNotificationCenter distributed_;
    DeviceNetwork network_;
    mutable std::mutex violationsMutex_;
    std::vector<std::string> mainThreadViolations_;
    std::vector<std::string> openedURLs_;
    UIDeviceOrientation orientation_ = UIDeviceOrientationPortrait;
    std::function<void(const std::string&)> traceListener_;
    std::function<void(Process&, double)> interfaceTurnObserver_;
    // Processes go before the services above that they hold on to.
    std::map<std::string, std::unique_ptr<Process>> applications_;
    std::unique_ptr<Process> springBoard_;
};

}  // namespace platform
