#include "runtime/storage/PlayerPrefs.h"

#include <utility>

#include "runtime/core/Log.h"
#include "runtime/platform/SavedFiles.h"
#include "runtime/storage/KeyValueStore.h"

namespace rt {

KeyValueStore& PlayerPrefs::Store() {
    static KeyValueStore store;
    return store;
}

bool PlayerPrefs::Open(const std::filesystem::path& file) { return Store().Open(file); }
bool PlayerPrefs::OpenReadOnly(const std::filesystem::path& file) { return Store().OpenReadOnly(file); }
void PlayerPrefs::Close() { Store().Close(); }
bool PlayerPrefs::isOpen() { return Store().IsOpen(); }
bool PlayerPrefs::isReadOnly() { return Store().IsReadOnly(); }
SaveProblem PlayerPrefs::saveProblem() { return Store().saveProblem(); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().Set(key, value);
    Changed();
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().Has(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().Delete(key);
    Changed();
}

void PlayerPrefs::Save() {
    Store().Flush();
    Changed();
}

void PlayerPrefs::SetChangeListener(std::function<void()> listener) { _changeListener = std::move(listener); }

bool PlayerPrefs::Transact(const std::function<void()>& body) {
    const bool outermost = _transactionDepth == 0;
    bool committed = false;
    {
        ++_transactionDepth;
        struct Leave {
            ~Leave() { --_transactionDepth; }
        } leave;
        committed = Store().Transact(body);
    }
    if (outermost && std::exchange(_changedInTransaction, false)) Changed();
    return committed;
}

bool PlayerPrefs::sharesLater() { return SavedFiles::SharesLater(); }

void PlayerPrefs::CatchUp() {
    // A store this run cannot open has nothing to bring in.
    if (isOpen()) SavedFiles::CatchUp(&PlayerPrefs::OthersWritten);
}

void PlayerPrefs::OthersWritten() {
    if (_catchUpListener) _catchUpListener();
}

void PlayerPrefs::SetCatchUpListener(std::function<void()> listener) {
    _catchUpListener = std::move(listener);
}

void PlayerPrefs::TakeEntriesFrom(const std::filesystem::path& other) {
    Result<std::vector<std::pair<std::string, std::string>>> entries = KeyValueStore::ReadEntries(other);
    if (!entries) {
        Log::Error(entries.error());
        return;
    }
    Transact([&] {
        for (const auto& [key, value] : *entries) SetString(key, value);
    });
}

void PlayerPrefs::Changed() {
    if (_transactionDepth > 0) {
        _changedInTransaction = true;
        return;
    }
    if (_changeListener) _changeListener();
}

}  // namespace rt
