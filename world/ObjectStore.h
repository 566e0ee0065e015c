// The embedded server's objects, kept in one SQLite file: the application it hosts (its
// identifier and client key), the classes its operator created with their fields and what the
// public may do with them, and their objects, each with a 10-character identifier, ISO-8601
// creation and update dates and its fields, indexed by name and value for equality queries.
// Every statement binds its values as parameters. One connection, used from the server's
// threads and the simulator's: every operation is thread-safe.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace world {

struct StoredObject {
    std::string objectId;
    std::string createdAt;
    std::string updatedAt;
    // An object; a discarded value when what is stored cannot be read back.
    nlohmann::json fields;
};

// class name -> objects, in the order they were saved.
using StoredClasses = std::map<std::string, std::vector<StoredObject>>;

// What a class is: its fields by name with their types ("String"), and the operations that
// anyone holding the client key may run on it.
struct ClassSchema {
    std::map<std::string, std::string> fields;
    std::set<std::string> publicOperations;

    bool permits(const std::string& operation) const { return publicOperations.contains(operation); }
};

class ObjectStore {
public:
    // The operations the server offers the public, as the classes' permissions name them.
    static constexpr const char* kFind = "find";
    static constexpr const char* kCreate = "create";

    // What the operator sets up: the hosted application and its classes.
    struct Setup {
        std::string applicationId;
        std::string clientKey;
        std::map<std::string, ClassSchema> classes;
    };

    // Makes the store file with its application and classes, or brings a store already there
    // up to the set-up: its application and objects stay, a class or field it lacks is added,
    // and each class's public operations become those set up. Returns why it failed, naming the
    // file, or none. A file that is not a store is left as it was, and so is a store beside
    // which stands something other than a regular file where SQLite keeps its journal
    // ("-journal", "-wal", "-shm").
    static std::optional<std::string> setUp(const std::filesystem::path& file, const Setup& setup);
    // An existing store; none when the file is missing or is not a store, or something other
    // than a regular file stands where SQLite keeps its journal.
    static std::unique_ptr<ObjectStore> open(const std::filesystem::path& file);

    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    const std::string& applicationId() const { return applicationId_; }
    const std::string& clientKey() const { return clientKey_; }
    // The class as it was when the store was opened; none when there is no such class.
    const ClassSchema* classSchema(const std::string& className) const;

    // Stores a new object of an existing class; none when the database refuses it.
    std::optional<StoredObject> insert(const std::string& className, const nlohmann::json& fields);
    // Up to `limit` objects of a class whose fields equal every condition, in the order they
    // were saved; none when the database fails or an object found cannot be read back.
    std::optional<std::vector<StoredObject>> find(const std::string& className, const nlohmann::json& conditions,
                                                  std::size_t limit) const;
    // Every class with its objects, those that cannot be read back included; none when the
    // database fails.
    std::optional<StoredClasses> everything() const;

private:
    explicit ObjectStore(sqlite3* database);

    sqlite3* database_;
    std::string applicationId_;
    std::string clientKey_;
    std::map<std::string, ClassSchema> classes_;
    mutable std::mutex mutex_;
    std::mt19937_64 random_;
};

}  // namespace world
