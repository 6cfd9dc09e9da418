#include "runtime/platform/SavedFiles.h"

namespace rt {

// SQLite has made each write durable on disk by the time it returns.
void SavedFiles::Persist() {}

bool SavedFiles::SharesLater() { return false; }

void SavedFiles::CatchUp(std::function<void()> then) { then(); }

}  // namespace rt
