#include "backend/Parse.h"

#include "backend/PFObject.h"
#include "backend/PFQuery.h"
#include "network/DeviceNetwork.h"
#include "runtime/Runtime.h"

#include <algorithm>
#include <utility>

namespace {

// No line break to forge further headers with, and no NUL to cut the value short where it
// leaves as C text.
bool holdsControlCharacter(const std::string& value) {
    return std::any_of(value.begin(), value.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// Why the client cannot take a configuration, naming the part and never its value (an address
// may carry a password); none when it can. Paths are appended to the server's address: a
// query or a fragment would swallow them, and a user name or password would go out in the
// clear as Basic authentication.
std::optional<std::string> refusalOf(const ParseClientConfiguration& configuration) {
    const std::pair<const char*, const std::string&> parts[] = {
        {"application identifier", configuration.applicationId},
        {"client key", configuration.clientKey},
        {"server address", configuration.server}};
    for (const auto& [part, value] : parts) {
        if (value.empty()) return "no " + std::string(part);
        if (holdsControlCharacter(value)) return "the " + std::string(part) + " holds a control character";
    }
    const auto url = platform::parseHttpUrl(configuration.server);
    if (!url) return "the server address is not an http or https address";
    if (url->hasLogin) return "the server address carries a user name or password";
    if (url->hasQuery) return "the server address has a query";
    if (url->hasFragment) return "the server address has a fragment";
    return std::nullopt;
}

}  // namespace

void Parse::awakeInProcess() {
    threads_ = std::make_unique<platform::BackgroundThreads>(process().device().scheduler(), &process());
}

bool Parse::acceptable(const ParseClientConfiguration& configuration) {
    const auto refusal = refusalOf(configuration);
    if (!refusal) return true;
    platform::Device& device = process().device();
    // Written on the main thread, with the process's other output.
    process().mainQueue().async(
        [&device, line = platform::refusedConfigurationTraceLine(*refusal)] { device.trace(line); });
    return false;
}

bool Parse::initializeWithConfiguration(const ParseClientConfiguration& configuration) {
    if (!acceptable(configuration)) return false;
    std::lock_guard lock(mutex_);
    configuration_ = configuration;
    return true;
}

std::optional<std::string> Parse::loadHealthAddress(const ParseClientConfiguration& configuration) {
    if (!acceptable(configuration)) return std::nullopt;
    platform::HttpOutcome outcome = process().device().network().send(platform::healthRequest(configuration));
    if (!outcome.succeeded()) return std::nullopt;
    return std::move(outcome.body);
}

std::optional<ParseClientConfiguration> Parse::currentConfiguration() const {
    std::lock_guard lock(mutex_);
    return configuration_;
}

Ref<NSError> Parse::errorFor(platform::Process& process, const platform::BackendError& error) {
    return process.make<NSError>(kErrorDomain, error.code, error.message);
}

Ref<NSError> Parse::notInitialisedError(platform::Process& process) {
    return errorFor(process, notInitialisedFailure());
}

platform::BackendError Parse::notInitialisedFailure() {
    return {kNotInitialisedCode, "The client is not initialised."};
}

namespace platform {

void registerBackendClasses(Runtime& runtime) {
    runtime.classFor<Parse>();
    runtime.classFor<PFObject>();
    runtime.classFor<PFQuery>();
    runtime.classFor<NSError>();
}

}  // namespace platform
