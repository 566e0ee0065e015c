// The hosted object store that the backend client talks to, simulated beside the device.
// It answers at one server address while the device's network is on, keeps its objects per
// application identifier and class in "/.simulator/backend.plist" of the device root, and
// serves only the applications it hosts, each with its client key. Requests come from the
// client's worker threads: every operation is safe to call from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class FileSystem;

// What a request carries to find its application.
struct BackendCredentials {
    std::string serverAddress;
    std::string applicationId;
    std::string clientKey;
};

// Field values are strings: the only kind the system sends.
using BackendFields = std::map<std::string, std::string>;

struct BackendObject {
    std::string objectId;
    BackendFields fields;
};

enum BackendErrorCode : std::int64_t {
    kBackendConnectionFailed = 100,
    kBackendUnauthorized = 401,
};

struct BackendError {
    std::int64_t code;
    std::string message;
};

struct BackendFindResult {
    std::vector<BackendObject> objects;
    std::optional<BackendError> error;
};

struct BackendSaveResult {
    std::optional<BackendObject> object;
    std::optional<BackendError> error;
};

// application identifier -> class name -> objects, in the order they were saved.
using HostedObjects = std::map<std::string, std::map<std::string, std::vector<BackendObject>>>;

class BackendServer {
public:
    static constexpr const char* kStorePath = "/.simulator/backend.plist";
    // How long a request takes there and back.
    static constexpr double kRoundTripSeconds = 0.2;

    BackendServer(const FileSystem& files, const std::atomic<bool>& networkOn)
        : files_(files), networkOn_(networkOn) {}

    // The objects of a class whose fields equal every one of `conditions`.
    BackendFindResult find(const BackendCredentials& credentials, const std::string& className,
                           const BackendFields& conditions);
    // Stores a new object of a class; its object identifier is the server's.
    BackendSaveResult create(const BackendCredentials& credentials, const std::string& className,
                             const BackendFields& fields);

    // Whether an address is one the store serves (a page under its server address), while the
    // network is on.
    bool answers(const std::string& url) const;

    // The hosting side. Hosting an application again changes its key and keeps its objects.
    void setServerAddress(const std::string& address);
    void hostApplication(const std::string& applicationId, const std::string& clientKey);
    HostedObjects hostedObjects() const;

private:
    struct HostedApplication {
        std::string clientKey;
        std::map<std::string, std::vector<BackendObject>> classes;
    };
    struct Store {
        std::string serverAddress;
        unsigned long long nextObjectNumber = 1;
        std::map<std::string, HostedApplication> applications;
    };

    Store load() const;
    void save(const Store& store) const;
    // The application a request reaches, or the error it gets.
    HostedApplication* reach(Store& store, const BackendCredentials& credentials,
                             std::optional<BackendError>& error) const;

    const FileSystem& files_;
    const std::atomic<bool>& networkOn_;
    mutable std::mutex mutex_;
};

}  // namespace platform
