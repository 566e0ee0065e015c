/*
 * Keeps pending tasks in a multiset ordered by due time and then by posting sequence, so tasks due
 * at the same time run in the order they were posted. All state sits behind mutex_. Each task runs
 * with the lock released, so it can post or cancel work itself. advance and runUntilIdle pull one
 * task at a time through runOneDueBy and wait for background work between tasks, so its
 * completions are queued before the next one is picked.
 */
#include "core/Scheduler.h"

#include <algorithm>
#include <iterator>

namespace platform {

void Scheduler::post(const void* owner, double delay, Task task) {
    std::lock_guard lock(mutex_);
    // A negative delay is clamped, so a task is never due before the current time.
    entries_.insert(Entry{now_ + std::max(0.0, delay), nextSequence_++, owner, std::move(task)});
}

void Scheduler::cancelAll(const void* owner) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [owner](const Entry& entry) { return entry.owner == owner; });
}

bool Scheduler::runOneDueBy(double limit) {
    Task task;
    {
        std::lock_guard lock(mutex_);
        if (entries_.empty() || entries_.begin()->due > limit) return false;
        auto node = entries_.extract(entries_.begin());
        // The clock moves to the task's time before the task runs, so now() inside the task reads
        // its due time and never goes backwards.
        now_ = std::max(now_, node.value().due);
        task = std::move(node.value().task);
    }
    task();
    return true;
}

void Scheduler::advance(double seconds) {
    waitForBackgroundWork();
    const double end = now_ + std::max(0.0, seconds);
    while (runOneDueBy(end)) waitForBackgroundWork();
    std::lock_guard lock(mutex_);
    // The clock is set to the end even when no task was due within it.
    now_ = end;
}

void Scheduler::runUntilIdle() {
    do waitForBackgroundWork();
    while (runOneDueBy(now_));
}

double Scheduler::nextDueTime() const {
    std::lock_guard lock(mutex_);
    return entries_.empty() ? -1 : entries_.begin()->due;
}

void Scheduler::beginBackgroundWork() {
    std::lock_guard lock(mutex_);
    ++backgroundWork_;
}

void Scheduler::endBackgroundWork() {
    {
        std::lock_guard lock(mutex_);
        --backgroundWork_;
    }
    backgroundDone_.notify_all();
}

void Scheduler::waitForBackgroundWork() {
    std::unique_lock lock(mutex_);
    backgroundDone_.wait(lock, [this] { return backgroundWork_ == 0; });
}

}  // namespace platform
