#include "runtime/storage/PlayerPrefs.h"

#include "runtime/core/Log.h"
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

void PlayerPrefs::Changed() {
    if (_changeListener) _changeListener();
}

}  // namespace rt
