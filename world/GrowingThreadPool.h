// The workers of an HTTP server (cpp-httplib's task queue), made as connections need them up
// to a bound and kept until the server stops: a device's own server mostly needs one or two,
// while a crowd of silent connections gets as many as the bound allows.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace world {

class GrowingThreadPool : public httplib::TaskQueue {
public:
    explicit GrowingThreadPool(std::size_t mostWorkers) : mostWorkers_(mostWorkers) {}
    ~GrowingThreadPool() override;
    GrowingThreadPool(const GrowingThreadPool&) = delete;
    GrowingThreadPool& operator=(const GrowingThreadPool&) = delete;

    // Runs the task on an idle worker, on a new one while there are fewer than the bound, or
    // once a worker is free.
    void enqueue(std::function<void()> task) override;
    // Lets the workers finish the tasks queued and waits for them.
    void shutdown() override;

private:
    void work();

    const std::size_t mostWorkers_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> workers_;
    std::size_t idleWorkers_ = 0;
    bool stopping_ = false;
};

}  // namespace world
