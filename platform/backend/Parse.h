// The backend object-store client of one process: its configuration (application
// identifier, client key, server address) and the worker threads its requests run on. Each
// request runs on a worker thread against the hosted store (BackendServer.h) and its
// completion comes back on the process's main queue one round trip later (on the clock).
// The client may be initialised again at any time, from any thread: the later configuration
// replaces the earlier one.
#pragma once

#include "backend/BackendServer.h"
#include "device/Device.h"
#include "device/Process.h"
#include "foundation/BackgroundThreads.h"
#include "foundation/NSError.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {
class Runtime;
}

struct ParseClientConfiguration {
    std::string applicationId;
    std::string clientKey;
    std::string server;
};

class Parse : public NSObject {
public:
    static constexpr const char* className = "Parse";
    using Super = NSObject;

    static constexpr const char* kErrorDomain = "Parse";
    static constexpr std::int64_t kNotInitialisedCode = 1;

    // The process's client; none in a process that does not link the client's classes.
    static Ref<Parse> client(platform::Process& process) { return process.sharedInstance<Parse>(); }

    // initializeWithConfiguration:, safe from any thread. NO, keeping the configuration it
    // had, without an application identifier or a client key.
    bool initializeWithConfiguration(const ParseClientConfiguration& configuration);
    std::optional<ParseClientConfiguration> currentConfiguration() const;

    // Runs `call` against the hosted store on a worker thread, then `deliver` with its result
    // on the main queue one round trip later. Called on the main thread. Without a
    // configuration nothing is sent: `notInitialised` runs on the main queue instead.
    template <class Result>
    void request(std::function<Result(platform::BackendServer&, const platform::BackendCredentials&)> call,
                 std::function<void(Result)> deliver, std::function<void()> notInitialised);

    // The error a completion gets for what the store answered, and without a configuration.
    static Ref<NSError> errorFor(platform::Process& process, const platform::BackendError& error);
    static Ref<NSError> notInitialisedError(platform::Process& process);

protected:
    void awakeInProcess() override;

private:
    mutable std::mutex mutex_;
    std::optional<ParseClientConfiguration> configuration_;
    std::unique_ptr<platform::BackgroundThreads> threads_;
};

namespace platform {
// The client's classes, which a process has once it links the client.
void registerBackendClasses(Runtime& runtime);
}  // namespace platform

template <class Result>
void Parse::request(std::function<Result(platform::BackendServer&, const platform::BackendCredentials&)> call,
                    std::function<void(Result)> deliver, std::function<void()> notInitialised) {
    const auto configuration = currentConfiguration();
    if (!configuration) {
        process().mainQueue().async(std::move(notInitialised));
        return;
    }
    const platform::BackendCredentials credentials{configuration->server, configuration->applicationId,
                                                   configuration->clientKey};
    platform::BackendServer& server = process().device().backendServer();
    threads_->async([&server, credentials, call = std::move(call),
                     deliver = std::move(deliver)](platform::BackgroundThreads::MainQueueHandle& main) mutable {
        Result result = call(server, credentials);
        main.async([deliver = std::move(deliver), result = std::move(result)]() mutable { deliver(std::move(result)); },
                   platform::BackendServer::kRoundTripSeconds);
    });
}
