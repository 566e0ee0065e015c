// An HTTP server (cpp-httplib) listening on 127.0.0.1 on a thread of its own, with a pool
// of worker threads, for the servers the tests put beside the phone (relays, proxies, servers
// that misbehave); a connection that sends nothing for two seconds is dropped. Its routes are
// laid out afresh by `routes` at every start; its port is chosen at the first start and kept
// after a stop, so that clients find it again. A plain HTTP server unless `make` makes another
// kind (one that speaks TLS).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace world {

class LoopbackListener {
public:
    using Routes = std::function<void(httplib::Server&)>;
    using MakeServer = std::function<std::unique_ptr<httplib::Server>()>;

    explicit LoopbackListener(Routes routes, MakeServer make = nullptr);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Listens; false, with the reason, when it cannot. Starting a running listener does nothing.
    bool start(std::string* failure = nullptr);
    // Closes the port and waits for the requests in hand.
    void stop();
    bool isRunning() const;
    // 0 before the first start.
    int port() const;

private:
    struct Running;
    Routes routes_;
    MakeServer make_;
    mutable std::mutex mutex_;
    std::unique_ptr<Running> running_;
    int port_ = 0;
};

}  // namespace world
