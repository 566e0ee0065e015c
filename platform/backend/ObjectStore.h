// The embedded server's objects, kept in one SQLite file: the application it hosts (its
// identifier and client key), the classes its operator created, and their objects, each with
// a 10-character identifier, ISO-8601 creation and update dates and its fields, indexed by
// name and value for equality queries. Every statement binds its values as parameters. One
// connection, used from the server's threads and the simulator's: every operation is
// thread-safe.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

struct sqlite3;

namespace platform {

struct StoredObject {
    std::string objectId;
    std::string createdAt;
    std::string updatedAt;
    nlohmann::json fields;  // an object
};

// class name -> objects, in the order they were saved.
using StoredClasses = std::map<std::string, std::vector<StoredObject>>;

class ObjectStore {
public:
    // What the operator sets up once: the hosted application and its classes.
    struct Setup {
        std::string applicationId;
        std::string clientKey;
        std::vector<std::string> classes;
    };

    // Makes the store file with its application and classes. A file already there is left as
    // it is. Returns why it failed, or none.
    static std::optional<std::string> create(const std::filesystem::path& file, const Setup& setup);
    // An existing store; none when the file is missing or is not a store.
    static std::unique_ptr<ObjectStore> open(const std::filesystem::path& file);

    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    const std::string& applicationId() const { return applicationId_; }
    const std::string& clientKey() const { return clientKey_; }
    bool hasClass(const std::string& className) const;

    // Stores a new object of an existing class; none when the database refuses it.
    std::optional<StoredObject> insert(const std::string& className, const nlohmann::json& fields);
    // The objects of a class whose fields equal every condition, in the order they were saved.
    std::vector<StoredObject> find(const std::string& className, const nlohmann::json& conditions) const;
    // Every class with its objects.
    StoredClasses everything() const;

private:
    explicit ObjectStore(sqlite3* database);

    sqlite3* database_;
    std::string applicationId_;
    std::string clientKey_;
    mutable std::mutex mutex_;
    std::mt19937_64 random_;
};

}  // namespace platform
