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

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().Set(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().Has(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().Delete(key); }
void PlayerPrefs::Save() { Store().Flush(); }

}  // namespace rt
