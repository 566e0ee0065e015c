/*
 * Keeps the embedded server's application, classes and objects in one SQLite file. create lays out
 * a new file in a single transaction and deletes the file if any step fails; open reads the
 * application row and hands the connection to an ObjectStore. Statement wraps a prepared statement
 * so that a failed preparation turns every later bind, step and run into a harmless no-op that
 * reports failure. insert writes one objects row plus one fields row per field inside a
 * transaction. find and everything rebuild objects through kObjectColumns and readObject, and each
 * database operation holds mutex_ while it uses the connection.
 */
#include "backend/ObjectStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

namespace platform {

namespace {

using json = nlohmann::json;

// A field's value is kept as its JSON text, written the one way nlohmann writes it, so that
// equal values are equal texts and a condition finds them through the index.
constexpr const char* kSchema = R"sql(
    CREATE TABLE application (identifier TEXT NOT NULL, clientKey TEXT NOT NULL);
    CREATE TABLE classes (name TEXT PRIMARY KEY);
    CREATE TABLE objects (
        sequence INTEGER PRIMARY KEY AUTOINCREMENT,
        objectId TEXT NOT NULL UNIQUE,
        className TEXT NOT NULL REFERENCES classes (name),
        createdAt TEXT NOT NULL,
        updatedAt TEXT NOT NULL
    );
    CREATE TABLE fields (
        object INTEGER NOT NULL REFERENCES objects (sequence),
        name TEXT NOT NULL,
        value TEXT NOT NULL,
        PRIMARY KEY (object, name)
    );
    CREATE INDEX fieldValues ON fields (name, value);
)sql";

// An object's columns, its fields gathered into one JSON object.
constexpr const char* kObjectColumns =
    "SELECT objectId, createdAt, updatedAt, "
    "(SELECT json_group_object(name, json(value)) FROM fields WHERE object = objects.sequence), className "
    "FROM objects ";

// Objects dump with their keys sorted, so {"b":1,"a":2} always writes {"a":2,"b":1}. Integer 1
// writes "1" and 1.0 writes "1.0", so the two do not match each other.
std::string jsonText(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// A prepared statement whose values are bound as parameters, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* database, const std::string& sql) {
        // A failed preparation leaves statement_ null, so bind does nothing, step and run return
        // false, and the caller checks a single result.
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
    }
    // sqlite3_finalize does nothing when given a null statement.
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return statement_ != nullptr; }
    Statement& bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as jsonText's result
        // may be destroyed before the statement steps.
        if (statement_) sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, sqlite3_int64 number) {
        if (statement_) sqlite3_bind_int64(statement_, index, number);
        return *this;
    }
    // A row is ready to read.
    bool step() { return statement_ && sqlite3_step(statement_) == SQLITE_ROW; }
    // Runs a statement that returns no rows.
    bool run() { return statement_ && sqlite3_step(statement_) == SQLITE_DONE; }
    std::string text(int column) const {
        const auto* value = sqlite3_column_text(statement_, column);
        // The text is read with its byte length, so embedded NUL bytes survive; a NULL column
        // reads as an empty string.
        return value ? std::string(reinterpret_cast<const char*>(value), sqlite3_column_bytes(statement_, column))
                     : std::string();
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

Database openDatabase(const std::filesystem::path& file, int flags) {
    sqlite3* database = nullptr;
    // Serialized mode (FULLMUTEX) lets the one connection be called from several threads.
    const int result = sqlite3_open_v2(file.c_str(), &database, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    // The handle is owned before the result is checked, because SQLite can allocate a handle even
    // when opening fails, and that handle must still be closed.
    Database owned(database);
    if (result != SQLITE_OK) return nullptr;
    // A locked database makes a call wait up to 2000 ms before it fails with a busy error.
    sqlite3_busy_timeout(database, 2000);
    // A write-ahead log synced at checkpoints: a save costs no flush to the disk of its own.
    sqlite3_exec(database, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL",
                 nullptr, nullptr, nullptr);
    return owned;
}

// SQLite leaves the handle null only when it could not allocate one.
std::string lastError(sqlite3* database) { return database ? sqlite3_errmsg(database) : "out of memory"; }

// "2017-03-01T12:30:45.123Z"
std::string isoNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The milliseconds come from the same time point as the seconds, and %03d pads them, so 7 ms
    // prints as ".007".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char withMillis[40];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", text, static_cast<int>(millis));
    return withMillis;
}

StoredObject readObject(const Statement& row) {
    // Column 3 is the json_group_object result. Anything unparsable or not an object becomes an
    // empty object, so fields is always an object.
    json fields = json::parse(row.text(3), nullptr, false);
    if (!fields.is_object()) fields = json::object();
    return {row.text(0), row.text(1), row.text(2), std::move(fields)};
}


}  // namespace

std::optional<std::string> ObjectStore::create(const std::filesystem::path& file, const Setup& setup) {
    std::error_code ignored;
    // An existing file counts as success and is not opened.
    if (std::filesystem::exists(file, ignored)) return std::nullopt;
    std::filesystem::create_directories(file.parent_path(), ignored);
    Database database = openDatabase(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!database) return "cannot create " + file.string();
    auto fail = [&](const std::string& what) {
        std::string reason = what + ": " + lastError(database.get());
        // The connection is closed before the file is removed.
        database.reset();
        std::filesystem::remove(file, ignored);
        return reason;
    };
    // The schema, the application row and the classes are committed together, so no half-built
    // layout is ever saved.
    if (sqlite3_exec(database.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(database.get(), kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("cannot lay out the store");
    if (!Statement(database.get(), "INSERT INTO application (identifier, clientKey) VALUES (?, ?)")
             .bind(1, setup.applicationId)
             .bind(2, setup.clientKey)
             .run())
        return fail("cannot record the application");
    for (const std::string& className : setup.classes)
        if (!Statement(database.get(), "INSERT OR IGNORE INTO classes (name) VALUES (?)").bind(1, className).run())
            return fail("cannot create the class " + className);
    if (sqlite3_exec(database.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("cannot save the store");
    return std::nullopt;
}

std::unique_ptr<ObjectStore> ObjectStore::open(const std::filesystem::path& file) {
    // Without SQLITE_OPEN_CREATE, a missing file fails here instead of becoming an empty database.
    // A file without the application table fails to prepare, so step returns false.
    Database database = openDatabase(file, SQLITE_OPEN_READWRITE);
    if (!database) return nullptr;
    Statement application(database.get(), "SELECT identifier, clientKey FROM application LIMIT 1");
    if (!application.step()) return nullptr;
    // Ownership is released only after the application row has been read; on the earlier returns
    // the Database closes the connection.
    std::unique_ptr<ObjectStore> store(new ObjectStore(database.release()));
    store->applicationId_ = application.text(0);
    store->clientKey_ = application.text(1);
    return store;
}

// The generator is seeded once per store; each insert draws its identifiers from it under the
// lock.
ObjectStore::ObjectStore(sqlite3* database) : database_(database), random_(std::random_device{}()) {}

ObjectStore::~ObjectStore() { sqlite3_close(database_); }

bool ObjectStore::hasClass(const std::string& className) const {
    std::lock_guard lock(mutex_);
    return Statement(database_, "SELECT 1 FROM classes WHERE name = ?").bind(1, className).step();
}

std::optional<StoredObject> ObjectStore::insert(const std::string& className, const json& fields) {
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::lock_guard lock(mutex_);
    const std::string now = isoNow();
    // A clash of identifiers is all but impossible; another draw settles it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string objectId(10, ' ');
        // Each attempt draws ten characters from the 62-character alphabet.
        for (char& c : objectId) c = kAlphabet[random_() % kAlphabet.size()];
        // Each attempt runs in its own transaction, so a failure part way leaves no object row
        // without its fields.
        if (sqlite3_exec(database_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return std::nullopt;
        const bool added = Statement(database_, "INSERT INTO objects (objectId, className, createdAt, updatedAt) "
                                                "VALUES (?, ?, ?, ?)")
                               .bind(1, objectId)
                               .bind(2, className)
                               .bind(3, now)
                               .bind(4, now)
                               .run();
        // The extended code is read at once, before another call can change it. Only a UNIQUE
        // violation counts as a clash worth another draw.
        const bool clash = !added && sqlite3_extended_errcode(database_) == SQLITE_CONSTRAINT_UNIQUE;
        bool stored = added;
        const sqlite3_int64 sequence = sqlite3_last_insert_rowid(database_);
        // The loop stops at the first field that fails to insert, and that failure leads to the
        // rollback below.
        for (auto field = fields.begin(); stored && field != fields.end(); ++field)
            stored = Statement(database_, "INSERT INTO fields (object, name, value) VALUES (?, ?, ?)")
                         .bind(1, sequence)
                         .bind(2, field.key())
                         .bind(3, jsonText(field.value()))
                         .run();
        if (stored && sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
            return StoredObject{objectId, now, now, fields};
        sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
        // Any failure other than a clash ends the insert. A clash retries with a fresh identifier,
        // up to eight times in all.
        if (!clash) return std::nullopt;
    }
    return std::nullopt;
}

std::vector<StoredObject> ObjectStore::find(const std::string& className, const json& conditions) const {
    std::string sql = std::string(kObjectColumns) + "WHERE className = ?";
    for (std::size_t i = 0; i < conditions.size(); ++i)
        sql += " AND sequence IN (SELECT object FROM fields WHERE name = ? AND value = ?)";
    sql += " ORDER BY sequence";
    // The lock is taken only once the SQL text is built, and covers just the connection's use.
    std::lock_guard lock(mutex_);
    Statement rows(database_, sql);
    rows.bind(1, className);
    int parameter = 2;
    for (const auto& [name, value] : conditions.items()) {
        rows.bind(parameter++, name);
        rows.bind(parameter++, jsonText(value));
    }
    std::vector<StoredObject> found;
    while (rows.step()) found.push_back(readObject(rows));
    return found;
}

StoredClasses ObjectStore::everything() const {
    std::lock_guard lock(mutex_);
    StoredClasses classes;
    Statement names(database_, "SELECT name FROM classes");
    while (names.step()) classes[names.text(0)];
    Statement rows(database_, std::string(kObjectColumns) + "ORDER BY sequence");
    while (rows.step()) classes[rows.text(4)].push_back(readObject(rows));
    return classes;
}

}  // namespace platform
