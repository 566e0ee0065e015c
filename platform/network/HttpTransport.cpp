#include "network/HttpTransport.h"

#include <curl/curl.h>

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

std::size_t collect(char* data, std::size_t size, std::size_t count, void* sink) {
    auto& body = *static_cast<std::string*>(sink);
    const std::size_t bytes = size * count;
    if (body.size() + bytes > kMaximumAnswerBytes) return 0;  // ends the transfer as a write error
    body.append(data, bytes);
    return bytes;
}

long milliseconds(double seconds) {
    // Unbounded or nonsensical settings fall back to a bound all the same.
    if (!(seconds > 0) || seconds > 600) seconds = 600;
    return static_cast<long>(seconds * 1000);
}

}  // namespace

CurlLibrary::CurlLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlLibrary::~CurlLibrary() { curl_global_cleanup(); }

HttpOutcome performHttpRequest(const HttpRequest& request) {
    HttpOutcome outcome;
    // Only a complete http or https address: never one the library would guess a scheme for.
    if (!urlAuthority(request.url)) {
        outcome.failure = "\"" + request.url + "\" is not an http or https address";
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
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &outcome.body);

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
        if (auto authority = urlAuthority(request.url)) {
            const std::string entry = authority->host + ":" + std::to_string(authority->port) + ":" + *request.connectTo;
            route.reset(curl_slist_append(nullptr, entry.c_str()));
            curl_easy_setopt(handle, CURLOPT_CONNECT_TO, route.get());
        }
    }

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
        outcome.failure = errorText[0] ? errorText : curl_easy_strerror(result);
        return outcome;
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &outcome.status);
    if (!outcome.answered()) outcome.failure = "no answer";
    return outcome;
}

std::optional<UrlAuthority> urlAuthority(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0);
    curl_url_get(parsed.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
    std::unique_ptr<char, TextDeleter> ownedScheme(scheme), ownedHost(host), ownedPort(port);
    if (!scheme || !host || !port) return std::nullopt;
    const std::string_view schemeText(scheme);
    if (schemeText != "http" && schemeText != "https") return std::nullopt;
    return UrlAuthority{host, std::atoi(port)};
}

std::string urlEncode(std::string_view text) {
    std::unique_ptr<char, TextDeleter> encoded(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    return encoded ? std::string(encoded.get()) : std::string();
}

}  // namespace platform
