#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Persistent string key-value store in one SQLite file. Every write is its own durable transaction,
// so a crash leaves each key with its last committed value. Run-time failures are logged, never thrown.
class KeyValueStore {
public:
    KeyValueStore();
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
    bool IsOpen() const { return _connection != nullptr; }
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
    // The open database with its prepared statements; SQLite's own types stay in the source file.
    struct Connection;

    bool Adopt(std::unique_ptr<Connection> connection);
    bool MoveAside(const std::string& reason);
    void Steal(KeyValueStore& other) noexcept;

    std::filesystem::path _file;
    std::unique_ptr<Connection> _connection;
    bool _readOnly = false;
};

}  // namespace rt
