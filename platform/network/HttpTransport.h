// One HTTP exchange over libcurl, on the calling thread. Certificates are verified for https,
// only http and https are spoken, redirects are not followed, and both the connection and the
// whole exchange are bounded in time. Answers larger than kMaximumAnswerBytes, or whose
// header lines together pass kMaximumAnswerHeaderBytes, are cut off as a failure
// (kAnswerTooLarge) rather than held in memory. The proxies the environment names (http_proxy,
// https_proxy, ALL_PROXY, NO_PROXY, as curl reads them) carry requests to other machines;
// loopback addresses and routed requests always connect directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double connectTimeoutSeconds = 10;
    double timeoutSeconds = 30;
    // Where to connect, directly, instead of the address the URL's host resolves to
    // ("127.0.0.1:8080"), the way the device's network routes a name of its own.
    std::optional<std::string> connectTo;
};

// What came back: an answer with its status, or the failure that kept it from coming.
struct HttpOutcome {
    long status = 0;  // 0 when nothing came back
    std::string body;
    std::string failure;  // why nothing came back

    bool answered() const { return status != 0; }
    bool succeeded() const { return status >= 200 && status < 300; }
};

inline constexpr std::size_t kMaximumAnswerBytes = 16 * 1024 * 1024;
// As large as curl lets a single header line be.
inline constexpr std::size_t kMaximumAnswerHeaderBytes = 100 * 1024;
inline constexpr const char* kAnswerTooLarge = "The server's answer was too large.";

HttpOutcome performHttpRequest(const HttpRequest& request);

// An http or https URL as libcurl reads it; none when the text is not one (a NUL in it
// included, which would end the text curl reads).
struct HttpUrl {
    std::string host;  // IPv4 addresses in their usual form, IPv6 ones in brackets
    int port;          // the scheme's own port when none is written
    bool hasLogin;     // a user name or password before the host, even an empty one
    bool hasQuery;     // "?" and what follows, even nothing
    bool hasFragment;  // "#" and what follows, even nothing
};
std::optional<HttpUrl> parseHttpUrl(std::string_view url);

// Whether a URL's host (as parseHttpUrl gives it) is this machine: "localhost" and the names
// under it, 127.0.0.0/8 and ::1.
bool isLoopbackHost(std::string_view host);

// Percent-encoding of a query value or a path segment.
std::string urlEncode(std::string_view text);

// Keeps libcurl's own set-up alive while an owner needs it: the first keeper initialises it,
// the last one releases it.
class CurlLibrary {
public:
    CurlLibrary();
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;
};

}  // namespace platform
