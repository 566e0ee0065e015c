// Real worker threads for one simulated process (dispatch_async onto a global queue) and
// their way back to that process's main queue. The device's scheduler counts each worker as
// background work, so runUntilIdle waits for it; a worker that waits for the main queue
// (dispatch_sync) stops counting while it waits.
//
// It lives as long as its process: when it goes, nothing more reaches that process's main
// queue: everything queued there is dropped, a worker waiting for the main queue is
// released, and every worker is joined.
#pragma once

#include "core/Scheduler.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class BackgroundThreads {
public:
    // The way from a worker back to the main queue.
    class MainQueueHandle {
    public:
        // dispatch_async (or dispatch_after) onto the main queue; dropped once the owner is gone.
        void async(Scheduler::Task task, double delay = 0);
        // dispatch_sync onto the main queue: returns once the task has run (true) or has been
        // dropped because the owner went away (false). Never call it from the main thread.
        bool sync(Scheduler::Task task);

    private:
        friend class BackgroundThreads;
        struct Channel;
        explicit MainQueueHandle(std::shared_ptr<Channel> channel) : channel_(std::move(channel)) {}
        std::shared_ptr<Channel> channel_;
        bool counted_ = true;
    };
    using Work = std::function<void(MainQueueHandle& mainQueue)>;

    // `owner` is the owner tag of the process's main queue.
    BackgroundThreads(Scheduler& scheduler, const void* owner);
    ~BackgroundThreads();
    BackgroundThreads(const BackgroundThreads&) = delete;
    BackgroundThreads& operator=(const BackgroundThreads&) = delete;

    // Runs `work` on a new worker thread.
    void async(Work work);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void joinFinished();

    std::shared_ptr<MainQueueHandle::Channel> channel_;
    std::vector<Worker> workers_;
};

}  // namespace platform
