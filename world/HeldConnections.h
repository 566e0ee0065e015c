// The connections a server holds, each for a limited time and only so many at once: a
// connection still open at its deadline is ended, and so is the oldest one when a new one
// would pass the bound. Ending one shuts its socket down, so that the server sees it end and
// closes it as it closes any other; only the server ever closes a socket. A thread of its own
// watches the deadlines.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace world {

class HeldConnections {
public:
    using Clock = std::chrono::steady_clock;

    HeldConnections(std::size_t mostConnections, Clock::duration lifetime);
    ~HeldConnections();
    HeldConnections(const HeldConnections&) = delete;
    HeldConnections& operator=(const HeldConnections&) = delete;

    // A connection the server has taken, on `socket`; the ticket that names it.
    std::uintptr_t opened(int socket);
    // The connection has ended; called before the server closes its socket, so that no
    // socket is shut down once another connection may have been given its number.
    void closed(std::uintptr_t ticket);

private:
    struct Held {
        int socket;
        Clock::time_point deadline;
    };

    void watch();
    // Shuts the connection down and forgets it.
    void end(std::map<std::uintptr_t, Held>::iterator connection);

    const std::size_t mostConnections_;
    const Clock::duration lifetime_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // By ticket, which is the order they were opened in and so of their deadlines.
    std::map<std::uintptr_t, Held> held_;
    std::uintptr_t nextTicket_ = 1;
    bool stopping_ = false;
    std::thread watcher_;
};

}  // namespace world
