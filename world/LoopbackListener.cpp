#include "world/LoopbackListener.h"

#include "world/GrowingThreadPool.h"

#include <httplib.h>

#include <thread>

namespace world {

namespace {

constexpr std::size_t kMostWorkers = 32;
constexpr int kIdleSeconds = 2;

}  // namespace

struct LoopbackListener::Running {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
};

LoopbackListener::LoopbackListener(Routes routes, MakeServer make) : routes_(std::move(routes)), make_(std::move(make)) {}

LoopbackListener::~LoopbackListener() { stop(); }

bool LoopbackListener::start(std::string* failure) {
    std::lock_guard lock(mutex_);
    if (running_) return true;
    auto running = std::make_unique<Running>();
    running->server = make_ ? make_() : std::make_unique<httplib::Server>();
    httplib::Server& server = *running->server;
    // Each connection holds a worker until it has been answered, and one that sends nothing
    // holds it until the read timeout drops it. The timeout is short, since a client on the
    // same machine sends its whole request at once, and workers are made as needed up to
    // enough that a few dozen silent connections only delay the others by a timeout or two.
    server.new_task_queue = [] { return new GrowingThreadPool(kMostWorkers); };
    server.set_keep_alive_timeout(kIdleSeconds);
    server.set_read_timeout(kIdleSeconds, 0);
    // One request a connection: nothing lingers to hold up a stop.
    server.set_keep_alive_max_count(1);
    routes_(server);
    const int port = port_ ? (server.bind_to_port("127.0.0.1", port_) ? port_ : -1) : server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        if (failure) *failure = "cannot listen on 127.0.0.1" + (port_ ? ":" + std::to_string(port_) : std::string());
        return false;
    }
    port_ = port;
    running->thread = std::thread([&server] { server.listen_after_bind(); });
    // A stop is only heard once the accept loop runs.
    while (!server.is_running()) std::this_thread::yield();
    running_ = std::move(running);
    return true;
}

void LoopbackListener::stop() {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    running_->server->stop();
    running_->thread.join();
    running_.reset();
}

bool LoopbackListener::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_ != nullptr;
}

int LoopbackListener::port() const {
    std::lock_guard lock(mutex_);
    return port_;
}

}  // namespace world
