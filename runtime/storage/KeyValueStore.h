#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/Result.h"
#include "runtime/storage/SaveProblem.h"

namespace rt {

// Persistent string key-value store in one SQLite file. Every write is its own durable transaction, or
// part of one that Transact makes, so a crash leaves each key with its last committed value. Several
// processes may share the file. Run-time failures are logged, never thrown.
class KeyValueStore {
public:
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&& other) noexcept;
    KeyValueStore& operator=(KeyValueStore&& other) noexcept;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // An existing file that is damaged (not a database, corrupt, not our table) is moved aside (never
    // deleted) and replaced by a fresh one. An intact one that cannot be written (a read-only file or
    // folder, a full disk) is opened read-only instead (see OpenReadOnly); one this user may not read
    // is left alone and the store stays closed. False when no store could be opened; the reason is
    // logged and kept in saveProblem().
    bool Open(const std::filesystem::path& file);
    // Opens an existing, intact store for reading only, and logs that nothing will be saved: writes
    // and flushes are dropped, the file is left as it is and nothing is made beside it. False (logged)
    // when the file is missing or not an intact store; nothing is moved then.
    bool OpenReadOnly(const std::filesystem::path& file);
    void Close();
    // Every entry of the intact store `file`, read without writing anything beside it; fails when it
    // cannot be read.
    static Result<std::vector<std::pair<std::string, std::string>>> ReadEntries(
        const std::filesystem::path& file);
    bool IsOpen() const { return _connection != nullptr; }
    bool IsReadOnly() const { return _readOnly; }
    // The first reason of this opening why writes are not kept; None while every write is.
    SaveProblem saveProblem() const { return _problem; }
    const std::filesystem::path& file() const { return _file; }

    std::optional<std::string> Get(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool Has(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    // Folds the write-ahead log into the database file; inside Transact, once the transaction ends.
    void Flush();
    // Runs `body` as one transaction that holds the write lock from its start, so what it reads is
    // still what is stored when its writes commit, whatever other processes do. Nested calls join the
    // outer one. False when the transaction did not commit (logged); `body` has run all the same.
    bool Transact(const std::function<void()>& body);

private:
    // The open database with its prepared statements; SQLite's own types stay in the source file.
    struct Connection;

    bool Adopt(std::unique_ptr<Connection> connection);
    bool MoveAside(const std::string& reason);
    bool OpenReadOnlyAfter(const std::string& why);
    void Note(SaveProblem problem);
    // Inside a transaction that could not start, writes are dropped.
    bool Writable() const;
    void WriteFailed(const std::string& what);
    void Steal(KeyValueStore& other) noexcept;

    std::filesystem::path _file;
    std::unique_ptr<Connection> _connection;
    bool _readOnly = false;
    SaveProblem _problem = SaveProblem::None;
    int _transactionDepth = 0;
    bool _transactionOpen = false;
    bool _transactionFailed = false;
    bool _flushAfterTransaction = false;
};

}  // namespace rt
