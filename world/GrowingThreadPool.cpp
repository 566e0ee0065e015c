/*
 * Hands each task to a worker thread, making a new worker only while queued tasks outnumber idle
 * workers and the bound allows. All workers wait on one condition, and once shutdown sets
 * stopping_ they finish the queue and exit.
 */
#include "world/GrowingThreadPool.h"

namespace world {

GrowingThreadPool::~GrowingThreadPool() { shutdown(); }

void GrowingThreadPool::enqueue(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (idleWorkers_ < tasks_.size() && workers_.size() < mostWorkers_) workers_.emplace_back([this] { work(); });
    else queued_.notify_one();
}

void GrowingThreadPool::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
}

void GrowingThreadPool::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        ++idleWorkers_;
        queued_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        --idleWorkers_;
        // After stopping_ this is reached only with the queue empty, so every queued task still
        // runs before a worker returns.
        if (tasks_.empty()) return;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace world
