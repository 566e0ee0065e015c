/*
 * Formats the backend client's trace lines, each starting with "backend". An error is shown as its
 * code followed by its message, passed through quotedText with kMessageCharacters as its bound.
 */
#include "backend/RequestTrace.h"

#include "foundation/UTF8.h"

namespace platform {

namespace {

// Enough for any message a server or the network gives; an answer may hold far more.
constexpr std::size_t kMessageCharacters = 200;

std::string described(const BackendError& error) {
    return "error " + std::to_string(error.code) + " " + quotedText(error.message, kMessageCharacters);
}

}  // namespace

std::string sentRequestTraceLine(const std::string& method, const std::string& className, const HttpOutcome& outcome,
                                 const std::optional<BackendError>& error) {
    std::string line = "backend " + method + " " + className + ": ";
    // A status of 403 reads "HTTP 403"; an outcome that was never answered has no status to show
    // and reads "no answer" instead.
    line += outcome.answered() ? "HTTP " + std::to_string(outcome.status) : std::string("no answer");
    if (error) line += ", " + described(*error);
    return line;
}

std::string unsentRequestTraceLine(const std::string& className, const BackendError& error) {
    return "backend " + className + ": not sent, " + described(error);
}

std::string refusedConfigurationTraceLine(const std::string& reason) {
    return "backend configuration refused: " + reason;
}

}  // namespace platform
