// The simulator's own object-store server, so that a device with no server of its user's
// still reaches one: the same REST protocol the client speaks, over real sockets on
// 127.0.0.1, mounted at "/parse", serving the application of the device's store
// ("/.simulator/backend.sqlite", ObjectStore.h). It answers as a real server does whose
// operator turned client class creation off and gave the public only some operations on each
// class:
//   - a wrong application identifier or client key: 403 {"error":"unauthorized"};
//   - a class the operator did not create, or an operation its permissions keep from the
//     public (a get, update, delete or count, a field the class lacks): 400 {"code":119,...};
//   - a body or query it cannot read, or a value of another type than its field's: 400 with
//     the code of the fault;
//   - a body over 20 MiB, however it is sent: 413;
//   - a find without a limit: at most 100 objects;
//   - a store it cannot read or write: 500 {"code":1,...};
//   - "{mount}/health": 200 {"status":"ok"}, without keys.
// The keys, the address and the operation are checked before a body is read. No client can
// hold it up (BoundedHttpServer.h): a header section past about 23 KB is answered 431 before
// the keys are looked at.
// Its port is chosen when it first starts and kept across a stop and a start.
#pragma once

#include "world/BoundedHttpServer.h"
#include "world/HttpService.h"
#include "world/ObjectStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace world {

// application identifier -> class name -> objects; none when the store cannot be read.
using HostedObjects = std::map<std::string, std::optional<StoredClasses>>;

class EmbeddedServer : private HttpService {
public:
    static constexpr const char* kStorePath = "/.simulator/backend.sqlite";
    // The name the device's network gives the server, and its mount path.
    static constexpr const char* kHostName = "backend.simulator.invalid";
    static constexpr const char* kMountPath = "/parse";

    explicit EmbeddedServer(std::filesystem::path storeFile);
    ~EmbeddedServer() override;
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // Opens the store afresh and listens; false, with the reason, when it cannot listen.
    bool start(std::string* failure = nullptr);
    // Closes the port and every connection open on it.
    void stop() { server_.stop(); }
    bool isRunning() const { return server_.isRunning(); }
    // The loopback port; 0 before the first start.
    int port() const { return server_.port(); }

    // What the store holds, for the simulator's view of the device.
    HostedObjects hostedObjects() const;

private:
    std::optional<HttpAnswer> screen(const HttpRequest& request) override;
    HttpAnswer answer(const HttpRequest& request, const std::string& body) override;
    HttpAnswer answerTooLarge() override;
    // The store opened at the last start; none when it could not be opened.
    std::shared_ptr<ObjectStore> store() const;

    std::filesystem::path storeFile_;
    mutable std::mutex mutex_;
    std::shared_ptr<ObjectStore> store_;
    BoundedHttpServer server_;
};

}  // namespace world
