// Virtual time. The device has one clock and one scheduler; each simulated process posts
// work to it through its main queue. Due work runs in time order, first in first out at
// equal times, and the clock moves only when the scheduler is asked to advance it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace platform {

class Scheduler {
public:
    using Task = std::function<void()>;

    double now() const { return now_; }

    // Whether the caller runs on the main thread: the thread that made the scheduler, which
    // runs every process's main queue.
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // `owner` tags the task so that all of an owner's work can be dropped (a process ending).
    void post(const void* owner, double delay, Task task);
    void cancelAll(const void* owner);

    // Runs every task due within the next `seconds`, moving the clock to each task's time;
    // the clock ends `seconds` later.
    void advance(double seconds);
    // Runs the tasks due now, and those they post for now, without moving the clock; first
    // waits for background work that will hand a task back.
    void runUntilIdle();
    // The time of the earliest pending task, or a negative number when none is pending.
    double nextDueTime() const;

    // Background work (a real worker thread) that will post its completion: runUntilIdle
    // waits until every begun piece has ended.
    void beginBackgroundWork();
    void endBackgroundWork();

private:
    struct Entry {
        double due;
        std::uint64_t sequence;
        const void* owner;
        Task task;
        bool operator<(const Entry& other) const {
            return due != other.due ? due < other.due : sequence < other.sequence;
        }
    };

    bool runOneDueBy(double limit);
    void waitForBackgroundWork();

    const std::thread::id mainThread_ = std::this_thread::get_id();
    double now_ = 0;
    std::uint64_t nextSequence_ = 0;
    std::multiset<Entry> entries_;
    mutable std::mutex mutex_;
    std::condition_variable backgroundDone_;
    int backgroundWork_ = 0;
};

// A process's main queue: dispatch_async and dispatch_after onto the device scheduler.
class MainQueue {
public:
    MainQueue(Scheduler& scheduler, const void* owner) : scheduler_(scheduler), owner_(owner) {}
    void async(Scheduler::Task task) { scheduler_.post(owner_, 0, std::move(task)); }
    void after(double seconds, Scheduler::Task task) {
        scheduler_.post(owner_, seconds, std::move(task));
    }

private:
    Scheduler& scheduler_;
    const void* owner_;
};

}  // namespace platform
