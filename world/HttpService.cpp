#include "world/HttpService.h"

#include <microhttpd.h>

#include <cstring>

namespace world {

namespace {

// Read with its length, so that a value holding a NUL (a decoded "%00") is kept whole.
std::optional<std::string> lookUp(MHD_Connection* connection, MHD_ValueKind kind, const char* name) {
    const char* value = nullptr;
    std::size_t length = 0;
    if (MHD_lookup_connection_value_n(connection, kind, name, std::strlen(name), &value, &length) != MHD_YES)
        return std::nullopt;
    return value ? std::string(value, length) : std::string();
}

}  // namespace

std::optional<std::string> HttpRequest::header(const char* name) const {
    return lookUp(connection_, MHD_HEADER_KIND, name);
}

std::optional<std::string> HttpRequest::parameter(const char* name) const {
    return lookUp(connection_, MHD_GET_ARGUMENT_KIND, name);
}

}  // namespace world
