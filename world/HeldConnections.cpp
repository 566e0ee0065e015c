/*
 * Gives each open connection a ticket and a deadline of now plus the lifetime. A new connection
 * past the bound ends the oldest one. The watcher thread sleeps until the earliest deadline and
 * then shuts that connection down. One mutex guards all the state.
 */
#include "world/HeldConnections.h"

#include <sys/socket.h>

namespace world {

HeldConnections::HeldConnections(std::size_t mostConnections, Clock::duration lifetime)
        : mostConnections_(mostConnections), lifetime_(lifetime), watcher_([this] { watch(); }) {}

HeldConnections::~HeldConnections() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    watcher_.join();
}

std::uintptr_t HeldConnections::opened(int socket) {
    std::lock_guard lock(mutex_);
    const std::uintptr_t ticket = nextTicket_++;
    held_.emplace(ticket, Held{socket, Clock::now() + lifetime_});
    // The map's first entry has the smallest ticket, so the oldest connection goes. With a bound
    // of 2, opening a third ends ticket 1.
    if (held_.size() > mostConnections_) end(held_.begin());
    // The watcher may be waiting with nothing to watch.
    changed_.notify_all();
    return ticket;
}

void HeldConnections::closed(std::uintptr_t ticket) {
    std::lock_guard lock(mutex_);
    // A ticket already ended by the watcher or by the bound is no longer held, and the erase does
    // nothing.
    held_.erase(ticket);
}

void HeldConnections::end(std::map<std::uintptr_t, Held>::iterator connection) {
    ::shutdown(connection->second.socket, SHUT_RDWR);
    held_.erase(connection);
}

void HeldConnections::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (held_.empty()) {
            changed_.wait(lock);
        } else if (const Clock::time_point deadline = held_.begin()->second.deadline;
                   Clock::now() < deadline) {
            changed_.wait_until(lock, deadline);
        } else {
            end(held_.begin());
        }
    }
}

}  // namespace world
