// What no other process on the machine can do to the embedded server, which answers on a
// loopback port anyone may reach: hold it up with connections that trickle their header lines,
// that send a header section without end, or that are opened and left idle, or keep it from
// stopping.
#include "support/BackendServers.h"
#include "support/DeviceFixture.h"

#include <atomic>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing_support::RawConnection;

// The start of a request whose header section is never finished.
const std::string kUnfinishedHead = "GET /parse/classes/Installs HTTP/1.1\r\nHost: 127.0.0.1\r\n";

std::string trickledLine(int number) { return "X-Trickle-" + std::to_string(number) + ": a\r\n"; }

// Sends a header line every `pause`, `lines` times at most; whether the server ended the
// connection before (a line could not be sent).
bool endedWhileTrickling(const RawConnection& connection, int lines, std::chrono::milliseconds pause) {
    for (int line = 0; line < lines; ++line) {
        if (!connection.send(trickledLine(line))) return true;
        std::this_thread::sleep_for(pause);
    }
    return false;
}

class EmbeddedServerUnderLoad : public testing_support::DeviceFixture {
protected:
    void SetUp() override {
        run("boot");
        server_ = std::make_unique<testing_support::BackendUnderTest>(testing_support::BackendKind::embedded,
                                                                      device(), backendServer());
    }
    RawConnection connect() const { return RawConnection(server_->endpoint()); }
    // The device's own kind of request, from a client that gives up after 10 s.
    int findStatus() const { return server_->probe().find("Installs", {{"deviceId", "x"}}).status; }

    std::unique_ptr<testing_support::BackendUnderTest> server_;
};

TEST_F(EmbeddedServerUnderLoad, AConnectionThatTricklesItsHeaderLinesIsEndedAtItsDeadline) {
    const RawConnection connection = connect();
    ASSERT_TRUE(connection.send(kUnfinishedHead));
    EXPECT_TRUE(endedWhileTrickling(connection, 60, 250ms));
}

TEST_F(EmbeddedServerUnderLoad, FortyTricklingConnectionsDoNotHoldUpTheDevicesRequests) {
    std::vector<RawConnection> connections;
    for (int i = 0; i < 40; ++i) {
        connections.push_back(connect());
        ASSERT_TRUE(connections.back().send(kUnfinishedHead));
    }
    std::atomic<bool> answered = false;
    auto trickle = std::async(std::launch::async, [&] {
        for (int line = 0; line < 60 && !answered; ++line) {
            for (const RawConnection& connection : connections) connection.send(trickledLine(line));
            std::this_thread::sleep_for(250ms);
        }
    });
    EXPECT_EQ(findStatus(), 200);
    answered = true;
}

TEST_F(EmbeddedServerUnderLoad, ThreeHundredIdleConnectionsDoNotHoldUpTheDevicesRequests) {
    std::vector<RawConnection> idle;
    for (int i = 0; i < 300; ++i) idle.push_back(connect());
    EXPECT_EQ(findStatus(), 200);
    // Only so many are held: the oldest have been ended.
    EXPECT_TRUE(idle.front().endsWithin(1s));
    EXPECT_EQ(findStatus(), 200);
}

TEST_F(EmbeddedServerUnderLoad, AHeaderSectionPastTheBoundIsAnswered431BeforeTheKeysAreLookedAt) {
    const std::string keys =
        "X-Parse-Application-Id: twserver\r\nX-Parse-Client-Key: " + server_->clientKey() + "\r\n";
    struct Case {
        const char* name;
        std::string keys;
        std::size_t headerLines;  // of 1 KiB
        std::string status;
    };
    const std::vector<Case> cases{
        {"16 KiB, with the keys", keys, 16, "200"},
        {"64 KiB, without keys", "", 64, "431"},
        {"64 MiB, without keys", "", 64 * 1024, "431"},
    };
    const std::string line = "X-Filler: " + std::string(1024 - 12, 'a') + "\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string head = kUnfinishedHead + c.keys;
        head.reserve(head.size() + c.headerLines * line.size() + 2);
        for (std::size_t i = 0; i < c.headerLines; ++i) head += line;
        const RawConnection connection = connect();
        // The server stops reading at the bound, so the rest may not be taken.
        connection.send(head + "\r\n");
        EXPECT_EQ(connection.receiveAll().substr(0, 12), "HTTP/1.1 " + c.status);
    }
    EXPECT_EQ(findStatus(), 200);
}

TEST_F(EmbeddedServerUnderLoad, StoppingTheServerOrEndingTheRunClosesOpenConnectionsAtOnce) {
    // The connection keeps trickling for 2 s, well inside its own deadline.
    auto expectEndedBy = [this](const std::function<void()>& end) {
        const RawConnection connection = connect();
        ASSERT_TRUE(connection.send(kUnfinishedHead));
        auto ended = std::async(std::launch::async,
                                [&connection] { return endedWhileTrickling(connection, 20, 100ms); });
        end();
        EXPECT_TRUE(ended.get());
    };
    expectEndedBy([this] { run("backend stop"); });
    run("backend start");
    expectEndedBy([this] { restartSimulator(); });
}

}  // namespace
