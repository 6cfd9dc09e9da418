#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// Persistent string key-value store in one SQLite file. Every write is its own durable transaction,
// so a crash leaves each key with its last committed value. Run-time failures are logged, never thrown.
class KeyValueStore {
public:
    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&& other) noexcept;
    KeyValueStore& operator=(KeyValueStore&& other) noexcept;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // An existing file that is not a usable store is moved aside (never deleted) and replaced by a
    // fresh one; an intact one that cannot be written is opened read-only instead (see OpenReadOnly).
    // False only when no store could be made at all; the reason is logged.
    bool Open(const std::filesystem::path& file);
    // Opens an existing, intact store for reading only, and logs that nothing will be saved: writes
    // and flushes are dropped, the file is left as it is. False (logged) when the file is missing or
    // not an intact store; nothing is moved then.
    bool OpenReadOnly(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    bool IsReadOnly() const { return _readOnly; }
    const std::filesystem::path& file() const { return _file; }

    std::optional<std::string> Get(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool Has(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    // Folds the write-ahead log into the database file.
    void Flush();

private:
    bool Prepare();
    bool MoveAside(const std::string& reason);
    void Steal(KeyValueStore& other) noexcept;

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _delete = nullptr;
    bool _readOnly = false;
};

}  // namespace rt
