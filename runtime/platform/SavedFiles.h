#pragma once

namespace rt {

// Makes the data directory's latest writes outlive the program. A driver header: only the runtime's own
// sources include it.
class SavedFiles {
public:
    // Called after every change to the saved data. The desktop's files are on disk already; the browser
    // keeps the data directory in memory and writes it back to the page's IndexedDB here.
    static void Persist();
};

}  // namespace rt
