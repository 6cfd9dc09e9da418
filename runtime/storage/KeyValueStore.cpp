/*
 * Keeps string keys and values in one SQLite table, using a connection with three statements
 * prepared once and reused by the reads and writes. Opening checks the file before touching it.
 * Damaged files are renamed aside and replaced by a fresh one, while intact files that cannot be
 * written are opened for reading and later writes are dropped. SQLite failures are turned into a
 * problem code, and the first one noted stays until the store is closed. Writes commit one by one
 * unless a transaction groups them, in which case a single failed write rolls back the whole
 * group. A store must be opened before its reads find anything.
 */
#include "runtime/storage/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "runtime/core/Log.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another instance's write, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMilliseconds = 500;
// SQLite finds these files by the database's name, so they have to move together with it and keep
// the same suffix.
constexpr std::array<std::string_view, 3> kSiblingSuffixes = {"-wal", "-shm", "-journal"};

// The code may be extended (from FailureOf) or primary (built by hand), so comparisons with
// primary codes mask it with 0xff first.
struct SqliteFailure {
    int code;
    std::string reason;
    // What the system said, when it said anything.
    int systemError = 0;
};

// Must run straight after the failing call, because the next call on the same connection replaces
// the code, message and system error.
SqliteFailure FailureOf(sqlite3* db) {
    return SqliteFailure{sqlite3_extended_errcode(db), sqlite3_errmsg(db), sqlite3_system_errno(db)};
}

// Also receives 0, when the system reported nothing, and that gives Failed.
SaveProblem ProblemOfSystemError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return SaveProblem::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return SaveProblem::ReadOnly;
        default:
            return SaveProblem::Failed;
    }
}

// Extended codes have to be compared before the mask drops their upper bits. A failed write,
// SQLITE_IOERR_WRITE (778), masks to 10, SQLITE_IOERR, which no case names, so the system error
// decides: ENOSPC gives DiskFull.
SaveProblem ProblemOf(const SqliteFailure& failure) {
    // The log's index file could not grow.
    if (failure.code == SQLITE_IOERR_SHMSIZE) return SaveProblem::DiskFull;
    switch (failure.code & 0xff) {
        case SQLITE_FULL:
            return SaveProblem::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return SaveProblem::ReadOnly;
        default:
            return ProblemOfSystemError(failure.systemError);
    }
}

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Clears the bindings too: they point into the caller's strings.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    // The reset ends the statement's implicit transaction and its lock, and makes the column text
    // pointers invalid, so results must be copied out before the scope ends.
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

// SQLite keeps only the pointer, so the text must outlive the step. Parameter indexes count from
// 1.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, not an empty string. The null destructor is SQLITE_STATIC.
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), nullptr, SQLITE_UTF8);
}

// The text is fetched before the byte count, so that the count is for the UTF-8 form just
// produced. SQL NULL comes back as an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Only these mean the file itself is bad; anything else (locks, permissions, a full disk) is about
// where it lies, and the file may well hold the player's progress.
bool IsDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

// Failures that a reader with nothing to write beside the file can avoid.
bool NeedsFilesBeside(int code) {
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FULL:
            return true;
        default:
            return false;
    }
}

// No value means success, here and in the other helpers that return an optional failure.
std::optional<SqliteFailure> Execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return std::nullopt;
    return FailureOf(db);
}

// Runs a query and returns its rows as text, one vector per row.
std::optional<SqliteFailure> Query(sqlite3* db, const char* sql,
                                   std::vector<std::vector<std::string>>& rows) {
    sqlite3_stmt* raw = nullptr;
    // A failed prepare leaves the pointer null, so there is nothing to finalize on this path.
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return FailureOf(db);
    Statement statement(raw, &sqlite3_finalize);
    int code;
    // Rows are appended as they arrive, so a failure halfway leaves the earlier ones in the list;
    // callers check the failure before using them.
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(raw); ++column) {
            row.push_back(ColumnText(raw, column));
        }
    }
    if (code != SQLITE_DONE) return FailureOf(db);
    return std::nullopt;
}

// A sound database answers with the single row "ok"; otherwise the rows describe faults, and the
// first one goes into the reason. The SQLITE_CORRUPT code is what makes IsDamage true and lets
// Open move the file aside.
std::optional<SqliteFailure> CheckIntegrity(sqlite3* db) {
    std::vector<std::vector<std::string>> rows;
    if (auto failure = Query(db, "PRAGMA integrity_check", rows)) return failure;
    if (rows.size() == 1 && rows[0] == std::vector<std::string>{"ok"}) return std::nullopt;
    std::string reason = "integrity check failed";
    if (!rows.empty() && !rows[0].empty()) reason += ": " + rows[0][0];
    return SqliteFailure{SQLITE_CORRUPT, reason};
}

// An empty database is fine (it gets the table); anything else must be exactly our table.
std::optional<SqliteFailure> CheckSchema(sqlite3* db) {
    // Names starting with the seven characters "sqlite_" belong to SQLite, such as
    // sqlite_autoindex_entries_1, the index that the text primary key creates. Counting them would
    // reject every valid store.
    std::vector<std::vector<std::string>> objects;
    if (auto failure = Query(db,
                             "SELECT name FROM sqlite_master WHERE substr(name, 1, 7) <> 'sqlite_' "
                             "ORDER BY name",
                             objects)) {
        return failure;
    }
    if (objects.empty()) return std::nullopt;
    if (objects != std::vector<std::vector<std::string>>{{"entries"}}) {
        std::string names;
        // Joins the names for the log: a table "entries" beside one called "extra" gives "entries,
        // extra".
        for (const auto& object : objects) names += (names.empty() ? "" : ", ") + object[0];
        return SqliteFailure{SQLITE_CORRUPT, "unexpected schema: " + names};
    }
    std::vector<std::vector<std::string>> columns;
    if (auto failure =
            Query(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('entries')", columns)) {
        return failure;
    }
    // Name, type, not-null flag and primary key position, in table order. This must agree with the
    // CREATE TABLE in Configure: changing only one of them would make stores already on disk count
    // as damaged and be moved aside.
    const std::vector<std::vector<std::string>> expected = {{"key", "TEXT", "1", "1"},
                                                            {"value", "TEXT", "1", "0"}};
    if (columns != expected) return SqliteFailure{SQLITE_CORRUPT, "unexpected columns in table entries"};
    return std::nullopt;
}

// Closes without folding the write-ahead log in, so a rejected file stays as it was found.
void CloseUntouched(sqlite3* db) {
    // Closing the last connection normally copies the log into the database and deletes it. With
    // this set the log stays, and MoveAside can carry it along with the file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

// A failed query counts as having no table.
bool HasEntries(sqlite3* db) {
    std::vector<std::vector<std::string>> rows;
    return !Query(db, "SELECT 1 FROM sqlite_master WHERE name = 'entries'", rows) && !rows.empty();
}

// The checks come before the journal mode and the table, since those two write to the file and a
// rejected file must not be changed.
std::optional<SqliteFailure> Configure(sqlite3* db, bool readOnly) {
    // Set first, so that the checks below already wait for another connection's lock instead of
    // failing at once.
    sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    // SQLite may open a write-protected file for reading even when asked for writing, and still
    // report success. SQLITE_READONLY is not damage, so Open goes on to the read-only path.
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1)
        return SqliteFailure{SQLITE_READONLY, "file is read-only"};
    if (auto failure = CheckIntegrity(db)) return failure;
    if (auto failure = CheckSchema(db)) return failure;
    // A read-only file cannot be given the table, so one without it cannot be used that way.
    if (readOnly) {
        if (HasEntries(db)) return std::nullopt;
        return SqliteFailure{SQLITE_READONLY, "file is read-only and has no entries yet"};
    }
    // In this mode commits go to the "-wal" file first, and with synchronous=FULL the log is
    // synced at each commit.
    if (auto failure = Execute(db, "PRAGMA journal_mode=WAL")) return failure;
    if (auto failure = Execute(db, "PRAGMA synchronous=FULL")) return failure;
    return Execute(db,
                   "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
}

// Unchanging: read as it lies, with no lock and no index file made beside it.
enum class Access { ReadWrite, Create, ReadOnly, Unchanging };

// The file as an SQLite URI that reads it unchanging.
std::string UnchangingUri(const fs::path& file) {
    // Characters with a meaning in a URI have to be escaped, or a "?" in a folder name would end
    // the path early. "/a b?.db" becomes "file:/a%20b%3F.db?immutable=1".
    std::string uri = "file:";
    // Unsigned, because a negative char is not valid for isalnum and would print as more than two
    // hex digits.
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// Null with the failure filled in when the file cannot be used.
sqlite3* Connect(const fs::path& file, Access access, SqliteFailure& failure) {
    sqlite3* db = nullptr;
    const bool readOnly = access == Access::ReadOnly || access == Access::Unchanging;
    // Only Create may make a file; ReadWrite fails on a missing one. The URI flag is needed for
    // the immutable parameter to be understood.
    const int flags = access == Access::Unchanging ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                      : readOnly                   ? SQLITE_OPEN_READONLY
                      : access == Access::Create   ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                   : SQLITE_OPEN_READWRITE;
    const std::string name = access == Access::Unchanging ? UnchangingUri(file) : file.string();
    const int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still hands back a connection that holds the message and must be
        // closed. It is null only when memory ran out, and closing null does nothing.
        failure = {code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code),
                   db != nullptr ? sqlite3_system_errno(db) : 0};
        sqlite3_close(db);
        return nullptr;
    }
    if (auto problem = Configure(db, readOnly)) {
        failure = std::move(*problem);
        CloseUntouched(db);
        return nullptr;
    }
    return db;
}

// Appends to the file name itself, with no separator: "save.db" and "-wal" give "save.db-wal".
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// A dangling link counts: renaming onto it would replace it.
bool PathExists(const fs::path& path) {
    std::error_code missing;
    return fs::exists(fs::symlink_status(path, missing));
}

// A log with content holds committed writes that reading the file alone would miss.
bool HasLogContent(const fs::path& file) {
    // A missing log sets the error and so counts as having no content.
    std::error_code error;
    const auto size = fs::file_size(WithSuffix(file, "-wal"), error);
    return !error && size > 0;
}

// A log-mode store is read through an index file beside it, which a read-only folder or a full disk
// cannot take. Without a log to replay, the file alone holds everything, so it is read as it stands.
sqlite3* ConnectReadOnly(const fs::path& file, SqliteFailure& failure) {
    // The second attempt ignores any log, so it is made only when there is none with content. If
    // it fails too, its failure replaces the first one.
    sqlite3* db = Connect(file, Access::ReadOnly, failure);
    if (db != nullptr || !NeedsFilesBeside(failure.code) || HasLogContent(file)) return db;
    return Connect(file, Access::Unchanging, failure);
}

bool ExistsWithSiblings(const fs::path& file) {
    if (PathExists(file)) return true;
    for (std::string_view suffix : kSiblingSuffixes) {
        if (PathExists(WithSuffix(file, suffix))) return true;
    }
    return false;
}

// The first "<file>.broken-<local time>[-N]" that neither exists nor has leftover siblings.
fs::path FreeBackupName(const fs::path& file) {
    // Tries "save.db.broken-<stamp>", then the same with "-2", "-3" and so on. Leftover siblings
    // rule a name out as well, because an old log there would be taken for the moved file's own.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const fs::path base = WithSuffix(file, std::string(".broken-") + stamp);
    fs::path candidate = base;
    for (int counter = 2; ExistsWithSiblings(candidate); ++counter) {
        // Starts again from the base each round, so the counters do not pile up as "-2-3".
        candidate = WithSuffix(base, "-");
        candidate += std::to_string(counter);
    }
    return candidate;
}

}  // namespace

// Owns the database handle and its statements, and cannot be copied, so each is released once.
struct KeyValueStore::Connection {
    explicit Connection(sqlite3* database) : db(database) {}
    ~Connection() {
        // Statements go first: sqlite3_close refuses to close a connection that still has some.
        // Those never prepared are null, which finalize ignores.
        for (sqlite3_stmt* statement : {get, set, remove}) sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Prepare() {
        // The persistent flag tells SQLite that the statement will be kept for long and reused.
        const auto prepare = [this](const char* sql, sqlite3_stmt*& statement) {
            return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) ==
                   SQLITE_OK;
        };
        // Stops at the first failure, so the connection's message is still about that statement
        // when Adopt logs it.
        return prepare("SELECT value FROM entries WHERE key = ?1", get) &&
               prepare(
                   "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                   set) &&
               prepare("DELETE FROM entries WHERE key = ?1", remove);
    }

    sqlite3* db;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
};

KeyValueStore::KeyValueStore() = default;

// Defined here because destroying the connection needs its complete type.
KeyValueStore::~KeyValueStore() = default;

KeyValueStore::KeyValueStore(KeyValueStore&& other) noexcept { Steal(other); }

KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept {
    // Without this check, assigning a store to itself would close its own connection.
    if (this != &other) {
        Close();
        Steal(other);
    }
    return *this;
}

// Expects this store to hold no connection of its own. The other one is left without a connection
// or problem, as after Close.
void KeyValueStore::Steal(KeyValueStore& other) noexcept {
    _file = std::move(other._file);
    _connection = std::move(other._connection);
    _readOnly = std::exchange(other._readOnly, false);
    _problem = std::exchange(other._problem, SaveProblem::None);
}

bool KeyValueStore::Open(const fs::path& file) {
    // Also clears the old problem, so that the first one noted below is kept.
    Close();
    _file = file;
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    if (error) {
        Log::Error("cannot create the folder of key-value store " + file.string() + ": " + error.message());
        Note(ProblemOfSystemError(error.value()));
        return false;
    }
    SqliteFailure failure{SQLITE_OK, {}};
    sqlite3* db = nullptr;
    if (PathExists(file)) {
        // A file this user may not read may be perfectly intact: it is not ours to move.
        if (access(file.c_str(), R_OK) != 0) {
            // Saved at once, since building and logging the message may change errno.
            const int refused = errno;
            Log::Error("cannot read key-value store " + file.string() + ": " + std::strerror(refused) +
                       "; it is left as it is and nothing is saved this run");
            Note(refused == EACCES || refused == EPERM ? SaveProblem::NoPermission : SaveProblem::Failed);
            return false;
        }
        db = Connect(file, Access::ReadWrite, failure);
        // An intact store that cannot be written is still the player's progress: read it, save nothing.
        if (db == nullptr && !IsDamage(failure.code)) {
            // Noted before the read-only attempt, which carries this problem over.
            Note(ProblemOf(failure));
            return OpenReadOnlyAfter(failure.reason);
        }
        // After a successful move db is still null, so control falls through to the creation
        // below. After a failed one nothing is created, because a log left behind could be
        // replayed into the new file.
        if (db == nullptr && !MoveAside(failure.reason)) {
            Note(SaveProblem::Failed);
            return false;
        }
    }
    if (db == nullptr) {
        db = Connect(file, Access::Create, failure);
        if (db == nullptr) {
            Log::Error("cannot create key-value store " + file.string() + ": " + failure.reason);
            Note(ProblemOf(failure));
            return false;
        }
    }
    return Adopt(std::make_unique<Connection>(db));
}

bool KeyValueStore::OpenReadOnlyAfter(const std::string& why) {
    Log::Error("cannot write key-value store " + _file.string() + " (" + why + ")");
    // OpenReadOnly clears the problem and notes ReadOnly. Putting the old value back keeps the
    // real cause, such as DiskFull.
    const SaveProblem problem = _problem;
    const bool opened = OpenReadOnly(_file);
    _problem = problem;
    return opened;
}

void KeyValueStore::Note(SaveProblem problem) {
    // Later problems are often consequences of the first, so they do not replace it.
    if (_problem == SaveProblem::None) _problem = problem;
}

// On failure the connection is closed when the parameter goes away, and the store stays closed.
bool KeyValueStore::Adopt(std::unique_ptr<Connection> connection) {
    if (!connection->Prepare()) {
        Log::Error("cannot prepare key-value store " + _file.string() + ": " +
                   sqlite3_errmsg(connection->db));
        return false;
    }
    _connection = std::move(connection);
    return true;
}

bool KeyValueStore::OpenReadOnly(const fs::path& file) {
    Close();
    _file = file;
    Note(SaveProblem::ReadOnly);
    SqliteFailure failure{SQLITE_OK, {}};
    sqlite3* db = nullptr;
    // Filled in by hand so that the connection attempt is skipped and the usual error path reports
    // it.
    if (!PathExists(file)) failure = {SQLITE_CANTOPEN, "no such file"};
    if (failure.code == SQLITE_OK) db = ConnectReadOnly(file, failure);
    if (db == nullptr) {
        std::string reason = failure.reason;
        if (HasLogContent(file)) reason += " (its log file cannot be read without writing beside it)";
        Log::Error("cannot open key-value store " + file.string() + " for reading: " + reason);
        return false;
    }
    if (!Adopt(std::make_unique<Connection>(db))) return false;
    // Set only after the connection is adopted; from here on Set, Delete and Flush return without
    // doing anything.
    _readOnly = true;
    Log::Error("key-value store " + file.string() +
               " is read-only; it is read as it is and nothing is saved this run");
    return true;
}

// Uses a connection of its own and leaves the store's state alone. Connecting has already checked
// the schema, so each row holds exactly a key and a value.
Result<std::vector<std::pair<std::string, std::string>>> KeyValueStore::ReadEntries(const fs::path& file) {
    SqliteFailure failure{SQLITE_OK, {}};
    sqlite3* db = ConnectReadOnly(file, failure);
    std::vector<std::vector<std::string>> rows;
    if (db != nullptr) {
        if (auto problem = Query(db, "SELECT key, value FROM entries ORDER BY key", rows)) failure = *problem;
        sqlite3_close(db);
    }
    if (db == nullptr || failure.code != SQLITE_OK)
        return rt::Failure{"cannot read the entries of key-value store " + file.string() + ": " +
                           failure.reason};
    std::vector<std::pair<std::string, std::string>> entries;
    for (auto& row : rows) entries.emplace_back(std::move(row[0]), std::move(row[1]));
    return entries;
}

bool KeyValueStore::MoveAside(const std::string& reason) {
    const fs::path backup = FreeBackupName(_file);
    const std::string problem = "key-value store " + _file.string() + " is unusable (" + reason + ")";
    std::error_code error;
    // The main file goes first, and an error stops the loop. Siblings take the backup's name,
    // "<backup>-wal" for the log, so that SQLite still finds them with the moved file.
    fs::rename(_file, backup, error);
    // A leftover log next to the fresh file would be replayed into it, so the siblings must go too.
    for (std::string_view suffix : kSiblingSuffixes) {
        if (error) break;
        const fs::path sibling = WithSuffix(_file, suffix);
        if (PathExists(sibling)) fs::rename(sibling, WithSuffix(backup, suffix), error);
    }
    if (error) {
        Log::Error(problem + " and cannot be moved aside to " + backup.string() + ": " + error.message());
        return false;
    }
    Log::Error(problem + "; moved it to " + backup.string() + " and started a fresh one");
    return true;
}

// Keeps the file path; only the connection and the flags about it are dropped.
void KeyValueStore::Close() {
    _connection.reset();
    _readOnly = false;
    _problem = SaveProblem::None;
}

// No value can mean a closed store, an absent key or a failed read; only the last is logged.
std::optional<std::string> KeyValueStore::Get(std::string_view key) const {
    if (_connection == nullptr) return std::nullopt;
    sqlite3_stmt* get = _connection->get;
    StatementUse use(get);
    BindText(get, 1, key);
    const int code = sqlite3_step(get);
    if (code == SQLITE_ROW) return ColumnText(get, 0);
    if (code != SQLITE_DONE) {
        Log::Error("cannot read key \"" + std::string(key) + "\" from " + _file.string() + ": " +
                   sqlite3_errmsg(_connection->db));
    }
    return std::nullopt;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    // The fallback stands in only for a missing value; a stored empty string is returned as it is.
    std::optional<std::string> value = Get(key);
    return value ? std::move(*value) : std::string(fallback);
}

bool KeyValueStore::Has(std::string_view key) const { return Get(key).has_value(); }

void KeyValueStore::Set(std::string_view key, std::string_view value) {
    if (_connection == nullptr) {
        Log::Error("cannot save key \"" + std::string(key) + "\": the key-value store is not open");
        return;
    }
    // Dropped without a log line: the read-only state or the failed BEGIN was already logged once.
    if (_readOnly || !Writable()) return;
    sqlite3_stmt* set = _connection->set;
    StatementUse use(set);
    BindText(set, 1, key);
    BindText(set, 2, value);
    // The failure is read while the statement is still in use, before its reset.
    if (sqlite3_step(set) != SQLITE_DONE)
        WriteFailed("cannot save key \"" + std::string(key) + "\" in " + _file.string());
}

void KeyValueStore::Delete(std::string_view key) {
    if (_connection == nullptr) {
        Log::Error("cannot delete key \"" + std::string(key) + "\": the key-value store is not open");
        return;
    }
    if (_readOnly || !Writable()) return;
    sqlite3_stmt* remove = _connection->remove;
    StatementUse use(remove);
    BindText(remove, 1, key);
    if (sqlite3_step(remove) != SQLITE_DONE)
        WriteFailed("cannot delete key \"" + std::string(key) + "\" from " + _file.string());
}

// True outside a transaction, where each write commits by itself, and inside one that really
// began. False only while a body runs whose BEGIN failed or was not tried.
bool KeyValueStore::Writable() const { return _transactionDepth == 0 || _transactionOpen; }

void KeyValueStore::WriteFailed(const std::string& what) {
    const SqliteFailure failure = FailureOf(_connection->db);
    Log::Error(what + ": " + failure.reason);
    Note(ProblemOf(failure));
    // Makes Transact roll back, even if the writes after this one succeed.
    if (_transactionDepth > 0) _transactionFailed = true;
}

// Copies the log into the database file and cuts the log to zero length. A checkpoint cannot run
// inside this connection's own transaction, so there the request is remembered and carried out
// after the commit.
void KeyValueStore::Flush() {
    if (_connection == nullptr || _readOnly) return;
    if (_transactionDepth > 0) {
        _flushAfterTransaction = true;
        return;
    }
    if (sqlite3_wal_checkpoint_v2(_connection->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
        SQLITE_OK) {
        Log::Error("cannot flush key-value store " + _file.string() + ": " + sqlite3_errmsg(_connection->db));
    }
}

bool KeyValueStore::Transact(const std::function<void()>& body) {
    // A nested call joins the outer transaction. Its true says only that the body ran; whether the
    // writes are kept is settled by the outermost call.
    if (_transactionDepth > 0) {
        body();
        return true;
    }
    const bool writable = _connection != nullptr && !_readOnly;
    if (writable) {
        // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not
        // at a write in the middle of the body.
        if (auto failure = Execute(_connection->db, "BEGIN IMMEDIATE")) {
            // Its writes are dropped: saving them one by one could keep half of what belongs together.
            Log::Error("cannot start a transaction in " + _file.string() + ": " + failure->reason);
            Note(ProblemOf(*failure));
        } else {
            _transactionOpen = true;
        }
    }
    _transactionDepth = 1;
    _transactionFailed = false;
    _flushAfterTransaction = false;
    // Covers every way out, including an exception from the body: a transaction still open is
    // rolled back and the depth returns to 0.
    struct Leave {
        KeyValueStore& store;
        ~Leave() {
            if (store._transactionOpen) Execute(store._connection->db, "ROLLBACK");
            store._transactionOpen = false;
            store._transactionDepth = 0;
        }
    } leave{*this};
    // Runs even when no transaction could begin, so its other effects still happen; the result is
    // then false.
    body();
    if (!_transactionOpen) return false;
    // If the second of three writes fails, the first and third are undone as well, by the rollback
    // on leaving.
    if (_transactionFailed) {
        Log::Error("nothing of the transaction is kept in " + _file.string() + ": one of its writes failed");
        return false;
    }
    if (auto failure = Execute(_connection->db, "COMMIT")) {
        Log::Error("cannot commit a transaction in " + _file.string() + ": " + failure->reason);
        Note(ProblemOf(*failure));
        return false;
    }
    // Cleared before Flush, which would otherwise only postpone itself again, and so that leaving
    // does not roll back after the commit.
    _transactionOpen = false;
    _transactionDepth = 0;
    if (_flushAfterTransaction) Flush();
    return true;
}

}  // namespace rt
