// What a BoundedHttpServer serves: a request as the server has read it, an answer, and the
// service that answers, once the header section is in (before any body is read) and again
// with the whole body.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct MHD_Connection;

namespace world {

// The request line and header section of a request, read and decoded by the server.
class HttpRequest {
public:
    HttpRequest(MHD_Connection& connection, std::string method, std::string path)
            : connection_(&connection), method_(std::move(method)), path_(std::move(path)) {}

    const std::string& method() const { return method_; }
    // Without the query, its escapes decoded.
    const std::string& path() const { return path_; }
    // The first header of that name, whatever its case; none when there is none.
    std::optional<std::string> header(const char* name) const;
    // The first query parameter of that name, decoded ("" when it has no value); none when
    // there is none.
    std::optional<std::string> parameter(const char* name) const;

private:
    MHD_Connection* connection_;
    std::string method_;
    std::string path_;
};

struct HttpAnswer {
    int status;
    std::string body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;  // besides the content type
};

class HttpService {
public:
    virtual ~HttpService() = default;

    // The answer to a request the service refuses before its body is read; none to read it.
    virtual std::optional<HttpAnswer> screen(const HttpRequest& request) = 0;
    // The answer to a request whose whole body has been read.
    virtual HttpAnswer answer(const HttpRequest& request, const std::string& body) = 0;
    // The answer to a request whose body is longer than the server takes.
    virtual HttpAnswer answerTooLarge() = 0;
};

}  // namespace world
