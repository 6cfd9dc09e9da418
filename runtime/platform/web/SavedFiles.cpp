#include "runtime/platform/SavedFiles.h"

#include <emscripten.h>

#include <utility>

#include "runtime/storage/PlayerPrefs.h"

// The round itself is the page's (web/pre.js).
// clang-format off
EM_JS(void, ShareSaves, (const char* copyPath), {
    Module.sweetBounceShareSaves(UTF8ToString(copyPath));
});
// clang-format on

namespace rt {
namespace {

// Where a round puts the other tabs' last copy of the store, outside the data directory.
constexpr const char* kSharedCopy = "/tmp/sweet-bounce-shared/prefs.sqlite3";

std::function<void()> pendingCatchUp;
// While a round merges, its own writes are shared by that round.
bool merging = false;
}  // namespace

// One round of the page's, under its lock on the saves so the tabs of the origin take turns: the store as
// the page's IndexedDB holds it (the other tabs' last copy) is copied beside, its entries are taken in,
// the game merges what it holds into them, and the data directory is written back.
void SavedFiles::CatchUp(std::function<void()> then) {
    pendingCatchUp = std::move(then);
    ShareSaves(kSharedCopy);
}

void SavedFiles::Persist() {
    if (!merging) CatchUp(&PlayerPrefs::OthersWritten);
}

bool SavedFiles::SharesLater() { return true; }

}  // namespace rt

// The page calls this once the other tabs' copy lies at kSharedCopy.
extern "C" EMSCRIPTEN_KEEPALIVE void SweetBounceSharedCopyArrived() {
    rt::merging = true;
    rt::PlayerPrefs::TakeEntriesFrom(rt::kSharedCopy);
    if (rt::pendingCatchUp) rt::pendingCatchUp();
    rt::merging = false;
}
