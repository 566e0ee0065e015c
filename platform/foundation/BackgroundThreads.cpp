#include "foundation/BackgroundThreads.h"

#include <condition_variable>

namespace platform {

struct BackgroundThreads::MainQueueHandle::Channel {
    Scheduler& scheduler;
    const void* owner;
    std::mutex mutex;
    bool open = true;
};

namespace {

// A worker waiting in dispatch_sync, released once its task has run or has been dropped.
class SyncWait {
public:
    void finish(bool ran) {
        {
            std::lock_guard lock(mutex_);
            if (finished_) return;
            finished_ = true;
            ran_ = ran;
        }
        done_.notify_all();
    }
    bool wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return finished_; });
        return ran_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool ran_ = false;
};

// Releases the waiting worker when the task that carries it is dropped without running.
class SyncRelease {
public:
    explicit SyncRelease(std::shared_ptr<SyncWait> wait) : wait_(std::move(wait)) {}
    SyncRelease(const SyncRelease&) = delete;
    SyncRelease& operator=(const SyncRelease&) = delete;
    ~SyncRelease() { wait_->finish(false); }
    void ran() { wait_->finish(true); }

private:
    std::shared_ptr<SyncWait> wait_;
};

}  // namespace

void BackgroundThreads::MainQueueHandle::async(Scheduler::Task task, double delay) {
    std::lock_guard lock(channel_->mutex);
    if (channel_->open) channel_->scheduler.post(channel_->owner, delay, std::move(task));
}

bool BackgroundThreads::MainQueueHandle::sync(Scheduler::Task task) {
    auto wait = std::make_shared<SyncWait>();
    {
        std::lock_guard lock(channel_->mutex);
        if (!channel_->open) return false;
        auto release = std::make_shared<SyncRelease>(wait);
        Scheduler& scheduler = channel_->scheduler;
        scheduler.post(channel_->owner, 0, [task = std::move(task), release, &scheduler] {
            task();
            // Counted again before it wakes, so that no runUntilIdle slips past it.
            scheduler.beginBackgroundWork();
            release->ran();
        });
    }
    // While it waits the worker is no background work: the main queue must run its task.
    channel_->scheduler.endBackgroundWork();
    counted_ = wait->wait();
    return counted_;
}

BackgroundThreads::BackgroundThreads(Scheduler& scheduler, const void* owner)
    : channel_(std::make_shared<MainQueueHandle::Channel>(scheduler, owner)) {}

BackgroundThreads::~BackgroundThreads() {
    {
        std::lock_guard lock(channel_->mutex);
        channel_->open = false;
    }
    // Drops what the workers handed over, releasing any that waits for its task.
    channel_->scheduler.cancelAll(channel_->owner);
    for (Worker& worker : workers_) worker.thread.join();
}

void BackgroundThreads::async(Work work) {
    joinFinished();
    channel_->scheduler.beginBackgroundWork();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([channel = channel_, work = std::move(work), finished]() mutable {
        MainQueueHandle mainQueue(channel);
        work(mainQueue);
        work = nullptr;  // what the work held goes before the scheduler hears of its end
        if (mainQueue.counted_) channel->scheduler.endBackgroundWork();
        finished->store(true);
    });
    workers_.push_back({std::move(thread), std::move(finished)});
}

void BackgroundThreads::joinFinished() {
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.finished->load()) return false;
        worker.thread.join();
        return true;
    });
}

}  // namespace platform
