#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/storage/SaveProblem.h"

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
    // Why writes are not kept (read-only, a full disk, ...), or None.
    static SaveProblem saveProblem();

    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Durable once it returns; inside Transact, once the transaction commits.
    static void Save();
    // Runs `body` as one transaction of the store (see KeyValueStore::Transact): what it reads stays what
    // is stored until its writes commit, whatever other instances of the game do. The change listener
    // hears of it once, after the commit. False when it did not commit.
    static bool Transact(const std::function<void()>& body);

    // Whether other instances see a write only once the platform shares the store (the browser's tabs
    // share one copy in the page's storage), rather than when the write returns.
    static bool sharesLater();
    // Other instances may have written the store: the platform brings their writes in (the browser
    // fetches the shared copy first), then the catch-up listener reads the records again.
    static void CatchUp();
    static void SetCatchUpListener(std::function<void()> listener);
    // For the platform: every entry of the store file `other` (the shared copy) replaces the entry of the
    // same key, in one transaction. Entries only this store has stay.
    static void TakeEntriesFrom(const std::filesystem::path& other);
    // For the platform: other instances' writes are in; the catch-up listener reads the records again.
    static void OthersWritten();
    // Called after every write, delete and save, so the platform can carry the store's file to where it
    // outlives the program (the browser's storage). One listener; an empty one clears it.
    static void SetChangeListener(std::function<void()> listener);

private:
    static KeyValueStore& Store();
    static void Changed();

    static inline std::function<void()> _changeListener;
    static inline std::function<void()> _catchUpListener;
    static inline int _transactionDepth = 0;
    static inline bool _changedInTransaction = false;
};

}  // namespace rt
