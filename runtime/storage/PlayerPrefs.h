#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace rt {

class KeyValueStore;

// The game's persistent strings: the one key-value store of the run ("prefs.sqlite3" in the data
// directory), opened by the host at start. Before it is opened, reads give the fallback and writes are
// logged and dropped.
class PlayerPrefs {
public:
    static bool Open(const std::filesystem::path& file);
    // For an intact store that must not be written (see KeyValueStore::OpenReadOnly).
    static bool OpenReadOnly(const std::filesystem::path& file);
    static void Close();
    static bool isOpen();
    // Writes are dropped: the store is read-only this run.
    static bool isReadOnly();

    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Durable once it returns.
    static void Save();
    // Called after every write, delete and save, so the platform can carry the store's file to where it
    // outlives the program (the browser's storage). One listener; an empty one clears it.
    static void SetChangeListener(std::function<void()> listener);

private:
    static KeyValueStore& Store();
    static void Changed();

    static inline std::function<void()> _changeListener;
};

}  // namespace rt
