#pragma once
#include <functional>

namespace rt {

// Makes the data directory's latest writes outlive the program. A driver header: only the runtime's own
// sources include it.
class SavedFiles {
public:
    // Called after every change to the saved data. The desktop's files are on disk already; the browser
    // keeps the data directory in memory and writes it back to the page's IndexedDB here.
    static void Persist();
    // Whether other instances see the data directory's writes only after Persist has shared them.
    static bool SharesLater();
    // Brings in what other instances wrote, then calls `then` (at once on the desktop, where they all
    // write the same files; later in the browser, once the other tabs' copy has been read).
    static void CatchUp(std::function<void()> then);
};

}  // namespace rt
