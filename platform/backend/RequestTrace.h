// What the simulator's trace shows of each request the client is asked to make, so that an
// operator sees why a device does not reach its server while the panel itself stays silent:
//   backend POST Bug_Reports: HTTP 201
//   backend GET Installs: HTTP 403, error 403 "unauthorized"
//   backend GET Installs: no answer, error 100 "Connection refused"
//   backend Installs: not sent, error 1 "The client is not initialised."
//   backend configuration refused: the server address has a query
// The error is the one the completion gets: the server's code where its answer has one. No
// key, header or address appears; the server's text is quoted with its control characters
// escaped.
#pragma once

#include "backend/RestProtocol.h"

#include <optional>
#include <string>

namespace platform {

std::string sentRequestTraceLine(const std::string& method, const std::string& className, const HttpOutcome& outcome,
                                 const std::optional<BackendError>& error);
std::string unsentRequestTraceLine(const std::string& className, const BackendError& error);
// A configuration the client would not take, and why.
std::string refusedConfigurationTraceLine(const std::string& reason);

}  // namespace platform
