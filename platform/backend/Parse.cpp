#include "backend/Parse.h"

#include "backend/PFObject.h"
#include "backend/PFQuery.h"
#include "runtime/Runtime.h"

#include <algorithm>

namespace {

// Header values end at a line break; one inside would let a value forge further headers.
bool fitsInAHeader(const std::string& value) {
    return std::none_of(value.begin(), value.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace

void Parse::awakeInProcess() {
    threads_ = std::make_unique<platform::BackgroundThreads>(process().device().scheduler(), &process());
}

bool Parse::initializeWithConfiguration(const ParseClientConfiguration& configuration) {
    if (configuration.applicationId.empty() || configuration.clientKey.empty()) return false;
    if (!fitsInAHeader(configuration.applicationId) || !fitsInAHeader(configuration.clientKey)) return false;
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
