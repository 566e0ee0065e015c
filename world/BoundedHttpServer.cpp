#include "world/BoundedHttpServer.h"

#include "world/HeldConnections.h"

#include <microhttpd.h>

#include <algorithm>
#include <chrono>
#include <exception>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>

namespace world {

namespace {

// How long a connection lives, from the first byte to the last of its answer: a client on
// the same machine sends its whole request at once, a 20 MiB body in a fraction of that.
constexpr std::chrono::seconds kLifetime{5};
// The memory a connection reads its header section into: past about 23 KB of request line
// and headers the request is answered 431, as parse-server answers it at about 24 KB.
constexpr std::size_t kConnectionMemory = 24 * 1024;
// The connections held at once: a phone asks one or two things at a time.
constexpr rlim_t kMostConnections = 64;

// A connection costs a descriptor while it is held, and one that was ended keeps it until the
// loop closes it: the server takes at most a quarter of the process's descriptors, so that a
// crowd of connections never leaves the phone without any.
std::size_t mostConnections() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return kMostConnections;
    return std::clamp<rlim_t>(limit.rlim_cur / 8, 1, kMostConnections);
}

// A request from its header section on: its body as far as it has come.
struct Exchange {
    explicit Exchange(HttpRequest request) : request(std::move(request)) {}

    HttpRequest request;
    std::string body;
    bool tooLarge = false;

    // A body longer than the server takes is read on and dropped, so that a client that sends
    // it whole before it reads still gets its answer.
    void take(const char* data, std::size_t length, std::size_t largestBody) {
        if (!tooLarge && body.size() + length > largestBody) {
            tooLarge = true;
            std::string().swap(body);
        }
        if (!tooLarge) body.append(data, length);
    }
};

MHD_Result queue(MHD_Connection* connection, const HttpAnswer& answer) {
    MHD_Response* response = MHD_create_response_from_buffer(
        answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    if (!answer.contentType.empty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
    for (const auto& [name, value] : answer.headers)
        MHD_add_response_header(response, name.c_str(), value.c_str());
    // One request a connection, so that a connection's deadline is its request's.
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    MHD_destroy_response(response);
    return queued;
}

}  // namespace

struct BoundedHttpServer::Running {
    Running(HttpService& service, std::size_t largestBody, std::size_t mostConnections)
            : service(service), largestBody(largestBody), held(mostConnections, kLifetime) {}
    // The daemon goes first: it tells `held` of every connection it closes.
    ~Running() {
        if (daemon) MHD_stop_daemon(daemon);
    }

    static MHD_Result serve(void* running, MHD_Connection* connection, const char* url, const char* method,
                            const char* version, const char* upload, std::size_t* uploadSize,
                            void** exchange);
    static void forget(void* running, MHD_Connection* connection, void** exchange,
                       MHD_RequestTerminationCode why);
    static void track(void* running, MHD_Connection* connection, void** ticket,
                      MHD_ConnectionNotificationCode what);

    HttpService& service;
    const std::size_t largestBody;
    HeldConnections held;
    MHD_Daemon* daemon = nullptr;
};

// Called once the header section is in, then for each piece of the body, then once more when
// the body is whole.
MHD_Result BoundedHttpServer::Running::serve(void* running, MHD_Connection* connection, const char* url,
                                             const char* method, const char*, const char* upload,
                                             std::size_t* uploadSize, void** exchange) {
    Running& self = *static_cast<Running*>(running);
    auto* current = static_cast<Exchange*>(*exchange);
    try {
        if (!current) {
            HttpRequest request(*connection, method, url);
            if (auto refusal = self.service.screen(request)) return queue(connection, *refusal);
            *exchange = new Exchange(std::move(request));
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            current->take(upload, *uploadSize, self.largestBody);
            *uploadSize = 0;
            return MHD_YES;
        }
        return queue(connection, current->tooLarge ? self.service.answerTooLarge()
                                                   : self.service.answer(current->request, current->body));
    } catch (const std::exception&) {
        return queue(connection, {500, "", "", {}});
    }
}

void BoundedHttpServer::Running::forget(void*, MHD_Connection*, void** exchange, MHD_RequestTerminationCode) {
    delete static_cast<Exchange*>(*exchange);
    *exchange = nullptr;
}

void BoundedHttpServer::Running::track(void* running, MHD_Connection* connection, void** ticket,
                                       MHD_ConnectionNotificationCode what) {
    HeldConnections& held = static_cast<Running*>(running)->held;
    if (what == MHD_CONNECTION_NOTIFY_CLOSED) return held.closed(reinterpret_cast<std::uintptr_t>(*ticket));
    if (const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD))
        *ticket = reinterpret_cast<void*>(held.opened(info->connect_fd));
}

BoundedHttpServer::BoundedHttpServer(HttpService& service, std::size_t largestBody)
        : service_(service), largestBody_(largestBody) {}

BoundedHttpServer::~BoundedHttpServer() { stop(); }

bool BoundedHttpServer::start(std::string* failure) {
    std::lock_guard lock(mutex_);
    if (running_) return true;
    const std::size_t most = mostConnections();
    auto running = std::make_unique<Running>(service_, largestBody_, most);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The daemon's own bound leaves room for ended connections that the loop has yet to close;
    // past it, new ones wait to be accepted.
    running->daemon =
        MHD_start_daemon(MHD_USE_AUTO_INTERNAL_THREAD, 0, nullptr, nullptr, &Running::serve, running.get(),
                         MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
                         kConnectionMemory, MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(2 * most),
                         MHD_OPTION_NOTIFY_CONNECTION, &Running::track, running.get(),
                         MHD_OPTION_NOTIFY_COMPLETED, &Running::forget, nullptr, MHD_OPTION_END);
    const MHD_DaemonInfo* bound =
        running->daemon ? MHD_get_daemon_info(running->daemon, MHD_DAEMON_INFO_BIND_PORT) : nullptr;
    if (!bound || bound->port == 0) {
        if (failure)
            *failure = "cannot listen on 127.0.0.1" + (port_ ? ":" + std::to_string(port_) : std::string());
        return false;
    }
    port_ = bound->port;
    running_ = std::move(running);
    return true;
}

void BoundedHttpServer::stop() {
    std::lock_guard lock(mutex_);
    running_.reset();
}

bool BoundedHttpServer::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_ != nullptr;
}

int BoundedHttpServer::port() const {
    std::lock_guard lock(mutex_);
    return port_;
}

}  // namespace world
