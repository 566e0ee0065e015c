#include "backend/Parse.h"

#include "backend/PFObject.h"
#include "backend/PFQuery.h"
#include "runtime/Runtime.h"

#include <algorithm>

namespace {

// No line break to forge further headers with, and no NUL to cut the value short where it
// leaves as C text.
bool holdsNoControlCharacter(const std::string& value) {
    return std::none_of(value.begin(), value.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// The address that paths are appended to: a query or a fragment would swallow them, and a
// user name or password would go out in the clear as Basic authentication. An address that
// is no http URL at all is kept: its requests fail without being sent.
bool takesPaths(const std::string& server) {
    if (!holdsNoControlCharacter(server)) return false;
    const auto url = platform::parseHttpUrl(server);
    return !url || !(url->hasLogin || url->hasQuery || url->hasFragment);
}

}  // namespace

void Parse::awakeInProcess() {
    threads_ = std::make_unique<platform::BackgroundThreads>(process().device().scheduler(), &process());
}

bool Parse::initializeWithConfiguration(const ParseClientConfiguration& configuration) {
    if (configuration.applicationId.empty() || configuration.clientKey.empty() || configuration.server.empty())
        return false;
    if (!holdsNoControlCharacter(configuration.applicationId) || !holdsNoControlCharacter(configuration.clientKey))
        return false;
    if (!takesPaths(configuration.server)) return false;
    std::lock_guard lock(mutex_);
    configuration_ = configuration;
    return true;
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
