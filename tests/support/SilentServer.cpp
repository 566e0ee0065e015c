/*
 * Runs a loopback TCP listener on a port the system picks, with a background thread that accepts
 * connections, discards whatever arrives and never writes back. The constructor starts the thread
 * only when socket, bind, listen and the port lookup all succeed; otherwise address() stays empty.
 * The destructor raises the stop flag, which the loop sees within one poll period, joins the
 * thread and only then closes the listening socket that the loop polls.
 */
#include "support/SilentServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace testing_support {

namespace {

// How often the serving thread looks whether it should stop.
constexpr int kPollMilliseconds = 50;

}  // namespace

// The zeroed address leaves sin_port at 0, so bind takes any free port, which getsockname then
// writes back.
SilentServer::SilentServer(std::chrono::seconds patience) {
    listening_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof loopback;
    if (listening_ < 0 || ::bind(listening_, reinterpret_cast<sockaddr*>(&loopback), length) != 0 ||
        ::listen(listening_, 16) != 0 ||
        ::getsockname(listening_, reinterpret_cast<sockaddr*>(&loopback), &length) != 0)
        return;
    port_ = ntohs(loopback.sin_port);
    thread_ = std::thread([this, patience] { serve(patience); });
}

SilentServer::~SilentServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listening_ >= 0) ::close(listening_);
}

std::string SilentServer::address() const {
    return port_ ? "http://127.0.0.1:" + std::to_string(port_) + "/parse" : std::string();
}

void SilentServer::serve(std::chrono::seconds patience) {
    struct Connection {
        int socket;
        std::chrono::steady_clock::time_point closesAt;
    };
    std::vector<Connection> connections;
    while (!stopping_) {
        std::vector<pollfd> watched{{listening_, POLLIN, 0}};
        for (const Connection& connection : connections) watched.push_back({connection.socket, POLLIN, 0});
        ::poll(watched.data(), watched.size(), kPollMilliseconds);
        const auto now = std::chrono::steady_clock::now();
        // Walks backward so that erasing entry i shifts no entry still to be visited; watched[i +
        // 1] is that entry's poll slot, because new connections are added only after the sweep.
        for (std::size_t i = connections.size(); i-- > 0;) {
            char buffer[4096];
            const bool readable = watched[i + 1].revents != 0;
            // Any poll event counts. A recv result of 0 or below means the peer closed or failed;
            // otherwise the bytes are dropped.
            const bool hungUp = readable && ::recv(connections[i].socket, buffer, sizeof buffer, 0) <= 0;
            if (hungUp || now >= connections[i].closesAt) {
                ::close(connections[i].socket);
                connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (watched[0].revents & POLLIN) {
            if (const int accepted = ::accept(listening_, nullptr, nullptr); accepted >= 0)
                connections.push_back({accepted, now + patience});
        }
    }
    for (const Connection& connection : connections) ::close(connection.socket);
}

}  // namespace testing_support
