#include "network/HttpTransport.h"

#include <curl/curl.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// What a transfer has received so far of its answer.
struct Received {
    std::string& body;
    std::size_t headerBytes = 0;
    bool headerEnded = false;  // the blank line after the header lines has come
    bool tooLarge = false;
};

// Returning less than was handed ends the transfer as a write error.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* sink) {
    auto& received = *static_cast<Received*>(sink);
    const std::size_t bytes = size * count;
    if (received.body.size() + bytes > kMaximumAnswerBytes) {
        received.tooLarge = true;
        return 0;
    }
    received.body.append(data, bytes);
    return bytes;
}

// Each header line, whole; an interim answer (100 Continue) brings a header section of its own.
std::size_t collectHeader(char* data, std::size_t size, std::size_t count, void* sink) {
    auto& received = *static_cast<Received*>(sink);
    const std::string_view line(data, size * count);
    received.headerBytes += line.size();
    if (received.headerBytes > kMaximumAnswerHeaderBytes) {
        received.tooLarge = true;
        return 0;
    }
    received.headerEnded = line == "\r\n" || line == "\n";
    return line.size();
}

// curl's words for a failure, or what happened where they would mislead.
std::string failureOf(CURLcode result, const char* errorText, const Received& received) {
    // curl fails a single header line over its own bound as if memory had run out; a real
    // shortage of memory in the middle of a header section is the far rarer case.
    if (received.tooLarge || (result == CURLE_OUT_OF_MEMORY && !received.headerEnded)) return kAnswerTooLarge;
    return errorText[0] ? errorText : curl_easy_strerror(result);
}

// A part of a parsed URL; none when the URL has no such part.
std::optional<std::string> urlPart(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return std::nullopt;
    const std::unique_ptr<char, TextDeleter> owned(text);
    return std::string(text);
}

long milliseconds(double seconds) {
    // Unbounded or nonsensical settings fall back to a bound all the same. Any other rounds
    // up to a whole millisecond: curl takes 0 for no bound at all.
    if (!(seconds > 0) || seconds > 600) seconds = 600;
    return static_cast<long>(std::ceil(seconds * 1000));
}

}  // namespace

CurlLibrary::CurlLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlLibrary::~CurlLibrary() { curl_global_cleanup(); }

HttpOutcome performHttpRequest(const HttpRequest& request) {
    HttpOutcome outcome;
    // Only a complete http or https address: never one the library would guess a scheme for.
    const auto url = parseHttpUrl(request.url);
    if (!url) {
        // Never the address itself: it may carry a password or the device's identifier.
        outcome.failure = "the address is not an http or https address";
        return outcome;
    }
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) {
        outcome.failure = "the HTTP library could not start a transfer";
        return outcome;
    }
    CURL* handle = easy.get();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Worker threads: no signals for timeouts.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(request.connectTimeoutSeconds));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, milliseconds(request.timeoutSeconds));
    Received received{outcome.body};
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &received);

    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const auto& [name, value] : request.headers) {
        curl_slist* longer = curl_slist_append(headers.get(), (name + ": " + value).c_str());
        if (!longer) {
            outcome.failure = "out of memory for the request's headers";
            return outcome;
        }
        (void)headers.release();
        headers.reset(longer);
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_slist, ListDeleter> route;
    if (request.connectTo) {
        const std::string entry = url->host + ":" + std::to_string(url->port) + ":" + *request.connectTo;
        route.reset(curl_slist_append(nullptr, entry.c_str()));
        curl_easy_setopt(handle, CURLOPT_CONNECT_TO, route.get());
    }
    // A proxy would reach its own machine's loopback, not this one's, and would look the
    // routed name up itself.
    if (request.connectTo || isLoopbackHost(url->host)) curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");

    if (request.method == "POST") {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        outcome.body.clear();
        outcome.failure = failureOf(result, errorText, received);
        return outcome;
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &outcome.status);
    if (!outcome.answered()) outcome.failure = "no answer";
    return outcome;
}

std::optional<HttpUrl> parseHttpUrl(std::string_view url) {
    if (url.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string text(url);
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
    const auto scheme = urlPart(parsed.get(), CURLUPART_SCHEME);
    const auto host = urlPart(parsed.get(), CURLUPART_HOST);
    const auto port = urlPart(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port || (*scheme != "http" && *scheme != "https")) return std::nullopt;
    return HttpUrl{*host, std::atoi(port->c_str()),
                   urlPart(parsed.get(), CURLUPART_USER) || urlPart(parsed.get(), CURLUPART_PASSWORD),
                   urlPart(parsed.get(), CURLUPART_QUERY).has_value(),
                   // curl drops a "#" that nothing follows, yet what is appended after it
                   // still becomes the fragment.
                   urlPart(parsed.get(), CURLUPART_FRAGMENT) || text.ends_with('#')};
}

bool isLoopbackHost(std::string_view host) {
    std::string name(host);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.ends_with('.')) name.pop_back();  // the root of the names, written out
    if (name == "localhost" || name.ends_with(".localhost")) return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return ntohl(v4.s_addr) >> 24 == 127;
    in6_addr v6{};
    if (name.size() > 2 && name.front() == '[' && name.back() == ']' &&
        inet_pton(AF_INET6, name.substr(1, name.size() - 2).c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

std::string urlEncode(std::string_view text) {
    std::unique_ptr<char, TextDeleter> encoded(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    return encoded ? std::string(encoded.get()) : std::string();
}

}  // namespace platform
