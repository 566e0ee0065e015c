// An HTTP server on 127.0.0.1 (libmicrohttpd, one event-loop thread) that no client on the
// machine can hold up: a connection carries one request and lives at most a few seconds,
// header section and body included, however slowly its bytes come; a header section past
// the bound is answered 431; only so many connections are held at once, the oldest ending
// when a new one would pass the bound; a body longer than the service takes is read and
// dropped. Stopping closes every open connection at once. Its port is chosen at the first
// start and kept after a stop, so that clients find it again.
#pragma once

#include "world/HttpService.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace world {

class BoundedHttpServer {
public:
    BoundedHttpServer(HttpService& service, std::size_t largestBody);
    ~BoundedHttpServer();
    BoundedHttpServer(const BoundedHttpServer&) = delete;
    BoundedHttpServer& operator=(const BoundedHttpServer&) = delete;

    // Listens; false, with the reason, when it cannot. Starting a running server does nothing.
    bool start(std::string* failure = nullptr);
    void stop();
    bool isRunning() const;
    // 0 before the first start.
    int port() const;

private:
    struct Running;
    HttpService& service_;
    const std::size_t largestBody_;
    mutable std::mutex mutex_;
    std::unique_ptr<Running> running_;
    int port_ = 0;
};

}  // namespace world
