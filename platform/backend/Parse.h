// The backend object-store client of one process: its configuration and the worker threads
// its requests run on. Each request goes out on a worker thread over the device's network
// (DeviceNetwork.h) in the object store's REST protocol (RestProtocol.h); its completion
// comes back on the process's main queue one round trip later on the device's clock. The
// client may be initialised again at any time, from any thread: the later configuration
// replaces the earlier one.
#pragma once

#include "backend/RequestTrace.h"
#include "backend/RestProtocol.h"
#include "foundation/BackgroundThreads.h"
#include "foundation/NSError.h"
#include "runtime/Device.h"
#include "runtime/Process.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {
class Runtime;
}

class Parse : public NSObject {
public:
    static constexpr const char* className = "Parse";
    using Super = NSObject;

    static constexpr const char* kErrorDomain = "Parse";
    static constexpr std::int64_t kNotInitialisedCode = 1;
    // How long an answer takes to come back, on the device's clock.
    static constexpr double kRoundTripSeconds = 0.2;

    // The process's client; none in a process that does not link the client's classes.
    static Ref<Parse> client(platform::Process& process) { return process.sharedInstance<Parse>(); }

    // initializeWithConfiguration:, safe from any thread. NO, keeping the configuration it
    // had, without an application identifier, a client key or a server address (a value that
    // reads as none, such as text holding a NUL, is none), with a control character in any of
    // them, or with a server address that is not http or https or that carries a user name
    // or password, a query or a fragment. A refusal is traced (RequestTrace.h) with what is
    // wrong, on the main queue.
    bool initializeWithConfiguration(const ParseClientConfiguration& configuration);
    std::optional<ParseClientConfiguration> currentConfiguration() const;

    // The health address of the server a configuration names, loaded synchronously on the
    // calling thread within the configuration's bounds of time: the body of a 2xx answer;
    // none when no such answer comes, or when the configuration is one the client refuses
    // (traced as initialisation traces it).
    std::optional<std::string> loadHealthAddress(const ParseClientConfiguration& configuration);

    // Sends the request `build` makes from the configuration on a worker thread, reads the
    // outcome there with `decode`, then hands the result to `deliver` on the main queue one
    // round trip later, tracing the request (RequestTrace.h) just before. Called on the main
    // thread. Without a configuration nothing is sent: `notInitialised` runs on the main
    // queue instead, traced the same way. `Result` carries the error the completion gets.
    template <class Result>
    void request(const std::string& className,
                 std::function<platform::HttpRequest(const ParseClientConfiguration&)> build,
                 std::function<Result(const platform::HttpOutcome&)> decode, std::function<void(Result)> deliver,
                 std::function<void()> notInitialised);

    // The error a completion gets for what the store answered, and without a configuration.
    static Ref<NSError> errorFor(platform::Process& process, const platform::BackendError& error);
    static Ref<NSError> notInitialisedError(platform::Process& process);
    static platform::BackendError notInitialisedFailure();

protected:
    void awakeInProcess() override;

private:
    // Whether the client takes a configuration; traces why not.
    bool acceptable(const ParseClientConfiguration& configuration);

    mutable std::mutex mutex_;
    std::optional<ParseClientConfiguration> configuration_;
    std::unique_ptr<platform::BackgroundThreads> threads_;
};

namespace platform {
// The client's classes, which a process has once it links the client.
void registerBackendClasses(Runtime& runtime);
}  // namespace platform

template <class Result>
void Parse::request(const std::string& className,
                    std::function<platform::HttpRequest(const ParseClientConfiguration&)> build,
                    std::function<Result(const platform::HttpOutcome&)> decode, std::function<void(Result)> deliver,
                    std::function<void()> notInitialised) {
    platform::Device& device = process().device();
    const auto configuration = currentConfiguration();
    if (!configuration) {
        process().mainQueue().async(
            [&device, className, notInitialised = std::move(notInitialised)] {
                device.trace(platform::unsentRequestTraceLine(className, notInitialisedFailure()));
                notInitialised();
            });
        return;
    }
    threads_->async([&device, className, request = build(*configuration), decode = std::move(decode),
                     deliver = std::move(deliver)](platform::BackgroundThreads::MainQueueHandle& main) mutable {
        const std::string method = request.method;
        const platform::HttpOutcome outcome = device.network().send(std::move(request));
        Result result = decode(outcome);
        // Written on the main thread, with the process's other output.
        std::string trace = platform::sentRequestTraceLine(method, className, outcome, result.error);
        main.async(
            [&device, deliver = std::move(deliver), result = std::move(result), trace = std::move(trace)]() mutable {
                device.checkMainThread("a backend completion");
                device.trace(trace);
                deliver(std::move(result));
            },
            kRoundTripSeconds);
    });
}
