#include "world/ObjectStore.h"

#include "backend/BoundedJson.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>

namespace world {

namespace {

using json = nlohmann::json;

// A field's value is kept as its JSON text, written the one way nlohmann writes it, so that
// equal values are equal texts and a condition finds them through the index. Every table is
// made only where it is missing, so that laying the store out again brings an older one up to
// date.
constexpr const char* kSchema = R"sql(
    CREATE TABLE IF NOT EXISTS application (identifier TEXT NOT NULL, clientKey TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS classes (name TEXT PRIMARY KEY);
    CREATE TABLE IF NOT EXISTS classFields (
        className TEXT NOT NULL REFERENCES classes (name),
        name TEXT NOT NULL,
        type TEXT NOT NULL,
        PRIMARY KEY (className, name)
    );
    CREATE TABLE IF NOT EXISTS publicOperations (
        className TEXT NOT NULL REFERENCES classes (name),
        operation TEXT NOT NULL,
        PRIMARY KEY (className, operation)
    );
    CREATE TABLE IF NOT EXISTS objects (
        sequence INTEGER PRIMARY KEY AUTOINCREMENT,
        objectId TEXT NOT NULL UNIQUE,
        className TEXT NOT NULL REFERENCES classes (name),
        createdAt TEXT NOT NULL,
        updatedAt TEXT NOT NULL
    );
    CREATE TABLE IF NOT EXISTS fields (
        object INTEGER NOT NULL REFERENCES objects (sequence),
        name TEXT NOT NULL,
        value TEXT NOT NULL,
        PRIMARY KEY (object, name)
    );
    CREATE INDEX IF NOT EXISTS fieldValues ON fields (name, value);
)sql";

// One row per field of each object `selection` picks (one row for an object without fields),
// in the order the objects were saved. The values are read here rather than by the database,
// so that one value that cannot be read spoils only its own object.
std::string objectRows(const std::string& selection) {
    return "SELECT o.sequence, o.objectId, o.createdAt, o.updatedAt, o.className, f.name, f.value FROM (" + selection +
           ") AS o LEFT JOIN fields AS f ON f.object = o.sequence ORDER BY o.sequence";
}

std::string jsonText(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// A prepared statement whose values are bound as parameters, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* database, const std::string& sql) {
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const std::string& text) {
        if (statement_) sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, sqlite3_int64 number) {
        if (statement_) sqlite3_bind_int64(statement_, index, number);
        return *this;
    }
    // A row is ready to read.
    bool step() {
        result_ = statement_ ? sqlite3_step(statement_) : SQLITE_ERROR;
        return result_ == SQLITE_ROW;
    }
    // Every row has been read: the database did not fail on the way.
    bool finished() const { return result_ == SQLITE_DONE; }
    // Runs a statement that returns no rows.
    bool run() {
        step();
        return finished();
    }
    std::string text(int column) const {
        const auto* value = sqlite3_column_text(statement_, column);
        return value ? std::string(reinterpret_cast<const char*>(value), sqlite3_column_bytes(statement_, column))
                     : std::string();
    }
    sqlite3_int64 integer(int column) const { return sqlite3_column_int64(statement_, column); }
    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

private:
    sqlite3_stmt* statement_ = nullptr;
    int result_ = SQLITE_ERROR;
};

struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// Why the store cannot be used before SQLite opens anything: the store, and each file SQLite
// keeps beside it, must be a regular file where it is there at all. A FIFO in its place would
// block SQLite's open for good; a folder or a device would fail it.
std::optional<std::string> unusableFiles(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::filesystem::path path = file;
        path += suffix;
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        if (status.type() == std::filesystem::file_type::not_found) continue;
        if (error) return path.string() + " cannot be read: " + error.message();
        if (std::filesystem::is_directory(status)) return path.string() + " is a folder, not a file";
        if (!std::filesystem::is_regular_file(status)) return path.string() + " is not a regular file";
    }
    return std::nullopt;
}

Database openDatabase(const std::filesystem::path& file, int flags) {
    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &database, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    Database owned(database);
    if (result != SQLITE_OK) return nullptr;
    sqlite3_busy_timeout(database, 2000);
    // A write-ahead log synced at checkpoints: a save costs no flush to the disk of its own.
    sqlite3_exec(database, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL",
                 nullptr, nullptr, nullptr);
    return owned;
}

std::string lastError(sqlite3* database) { return database ? sqlite3_errmsg(database) : "out of memory"; }

bool execute(sqlite3* database, const char* sql) { return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// "2017-03-01T12:30:45.123Z"
std::string isoNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char withMillis[40];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", text, static_cast<int>(millis));
    return withMillis;
}

// Gathers the rows of objectRows() into objects and hands each to `take` with its class name.
// False when the database failed on the way.
bool readObjects(Statement& rows, const std::function<void(std::string className, StoredObject object)>& take) {
    std::optional<sqlite3_int64> current;
    std::string className;
    StoredObject object;
    while (rows.step()) {
        if (rows.integer(0) != current) {
            if (current) take(std::move(className), std::move(object));
            current = rows.integer(0);
            className = rows.text(4);
            object = {rows.text(1), rows.text(2), rows.text(3), json::object()};
        }
        if (rows.isNull(5) || object.fields.is_discarded()) continue;
        json value = platform::parseBoundedJson(rows.text(6));
        if (value.is_discarded()) object.fields = std::move(value);
        else object.fields[rows.text(5)] = std::move(value);
    }
    if (current) take(std::move(className), std::move(object));
    return rows.finished();
}

// The classes as the store describes them; none when the database fails.
std::optional<std::map<std::string, ClassSchema>> readClasses(sqlite3* database) {
    std::map<std::string, ClassSchema> classes;
    Statement names(database, "SELECT name FROM classes");
    while (names.step()) classes[names.text(0)];
    Statement fields(database, "SELECT className, name, type FROM classFields");
    while (fields.step()) classes[fields.text(0)].fields[fields.text(1)] = fields.text(2);
    Statement operations(database, "SELECT className, operation FROM publicOperations");
    while (operations.step()) classes[operations.text(0)].publicOperations.insert(operations.text(1));
    if (!names.finished() || !fields.finished() || !operations.finished()) return std::nullopt;
    return classes;
}

}  // namespace

std::optional<std::string> ObjectStore::setUp(const std::filesystem::path& file, const Setup& setup) {
    if (auto unusable = unusableFiles(file)) return unusable;
    std::error_code ignored;
    const bool existed = std::filesystem::exists(file, ignored);
    if (!existed) std::filesystem::create_directories(file.parent_path(), ignored);
    Database database = openDatabase(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!database) return "cannot open " + file.string();
    // Nothing is half done: a store made here goes again, one that was there stays as it was.
    auto fail = [&](const std::string& what) {
        std::string reason = what + " in " + file.string() + ": " + lastError(database.get());
        execute(database.get(), "ROLLBACK");
        database.reset();
        if (!existed) std::filesystem::remove(file, ignored);
        return reason;
    };
    if (!execute(database.get(), "BEGIN") || !execute(database.get(), kSchema)) return fail("cannot lay out the store");
    if (!Statement(database.get(), "INSERT INTO application (identifier, clientKey) "
                                   "SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM application)")
             .bind(1, setup.applicationId)
             .bind(2, setup.clientKey)
             .run())
        return fail("cannot record the application");
    for (const auto& [className, schema] : setup.classes) {
        bool done = Statement(database.get(), "INSERT OR IGNORE INTO classes (name) VALUES (?)").bind(1, className).run() &&
                    Statement(database.get(), "DELETE FROM publicOperations WHERE className = ?").bind(1, className).run();
        for (auto field = schema.fields.begin(); done && field != schema.fields.end(); ++field)
            done = Statement(database.get(), "INSERT OR IGNORE INTO classFields (className, name, type) VALUES (?, ?, ?)")
                       .bind(1, className)
                       .bind(2, field->first)
                       .bind(3, field->second)
                       .run();
        for (auto operation = schema.publicOperations.begin(); done && operation != schema.publicOperations.end(); ++operation)
            done = Statement(database.get(), "INSERT INTO publicOperations (className, operation) VALUES (?, ?)")
                       .bind(1, className)
                       .bind(2, *operation)
                       .run();
        if (!done) return fail("cannot set up the class " + className);
    }
    if (!execute(database.get(), "COMMIT")) return fail("cannot save the store");
    return std::nullopt;
}

std::unique_ptr<ObjectStore> ObjectStore::open(const std::filesystem::path& file) {
    if (unusableFiles(file)) return nullptr;
    Database database = openDatabase(file, SQLITE_OPEN_READWRITE);
    if (!database) return nullptr;
    Statement application(database.get(), "SELECT identifier, clientKey FROM application LIMIT 1");
    if (!application.step()) return nullptr;
    auto classes = readClasses(database.get());
    if (!classes) return nullptr;
    std::unique_ptr<ObjectStore> store(new ObjectStore(database.release()));
    store->applicationId_ = application.text(0);
    store->clientKey_ = application.text(1);
    store->classes_ = std::move(*classes);
    return store;
}

ObjectStore::ObjectStore(sqlite3* database) : database_(database), random_(std::random_device{}()) {}

ObjectStore::~ObjectStore() { sqlite3_close(database_); }

const ClassSchema* ObjectStore::classSchema(const std::string& className) const {
    auto found = classes_.find(className);
    return found == classes_.end() ? nullptr : &found->second;
}

std::optional<StoredObject> ObjectStore::insert(const std::string& className, const json& fields) {
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::lock_guard lock(mutex_);
    const std::string now = isoNow();
    // A clash of identifiers is all but impossible; another draw settles it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string objectId(10, ' ');
        for (char& c : objectId) c = kAlphabet[random_() % kAlphabet.size()];
        if (!execute(database_, "BEGIN")) return std::nullopt;
        const bool added = Statement(database_, "INSERT INTO objects (objectId, className, createdAt, updatedAt) "
                                                "VALUES (?, ?, ?, ?)")
                               .bind(1, objectId)
                               .bind(2, className)
                               .bind(3, now)
                               .bind(4, now)
                               .run();
        const bool clash = !added && sqlite3_extended_errcode(database_) == SQLITE_CONSTRAINT_UNIQUE;
        bool stored = added;
        const sqlite3_int64 sequence = sqlite3_last_insert_rowid(database_);
        for (auto field = fields.begin(); stored && field != fields.end(); ++field)
            stored = Statement(database_, "INSERT INTO fields (object, name, value) VALUES (?, ?, ?)")
                         .bind(1, sequence)
                         .bind(2, field.key())
                         .bind(3, jsonText(field.value()))
                         .run();
        if (stored && execute(database_, "COMMIT")) return StoredObject{objectId, now, now, fields};
        execute(database_, "ROLLBACK");
        if (!clash) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::vector<StoredObject>> ObjectStore::find(const std::string& className, const json& conditions,
                                                           std::size_t limit) const {
    std::string selection = "SELECT * FROM objects WHERE className = ?";
    for (std::size_t i = 0; i < conditions.size(); ++i)
        selection += " AND sequence IN (SELECT object FROM fields WHERE name = ? AND value = ?)";
    selection += " ORDER BY sequence LIMIT ?";
    std::lock_guard lock(mutex_);
    Statement rows(database_, objectRows(selection));
    rows.bind(1, className);
    int parameter = 2;
    for (const auto& [name, value] : conditions.items()) {
        rows.bind(parameter++, name);
        rows.bind(parameter++, jsonText(value));
    }
    rows.bind(parameter, static_cast<sqlite3_int64>(std::min<std::size_t>(limit, INT64_MAX)));
    std::vector<StoredObject> found;
    bool readable = true;
    const bool read = readObjects(rows, [&](std::string, StoredObject object) {
        readable = readable && !object.fields.is_discarded();
        found.push_back(std::move(object));
    });
    if (!read || !readable) return std::nullopt;
    return found;
}

std::optional<StoredClasses> ObjectStore::everything() const {
    std::lock_guard lock(mutex_);
    StoredClasses classes;
    for (const auto& [className, schema] : classes_) classes[className];
    Statement rows(database_, objectRows("SELECT * FROM objects ORDER BY sequence"));
    const bool read = readObjects(rows, [&classes](std::string className, StoredObject object) {
        classes[className].push_back(std::move(object));
    });
    if (!read) return std::nullopt;
    return classes;
}

}  // namespace world
