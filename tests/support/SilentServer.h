// A loopback port that accepts connections, reads what comes and never answers: the server a
// client without a bound on its time would wait for for good. A connection is closed once its
// client hangs up, or after `patience`, so that a test of such a client fails rather than
// hangs: the client then meets a server gone quiet, not its own timeout.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

class SilentServer {
public:
    explicit SilentServer(std::chrono::seconds patience = std::chrono::seconds(20));
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    // "http://127.0.0.1:PORT/parse"; empty when the port could not be opened.
    std::string address() const;

private:
    void serve(std::chrono::seconds patience);

    int listening_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace testing_support
