#include "runtime/platform/SavedFiles.h"

#include <emscripten.h>

namespace rt {

// The page mounts the data directory on IndexedDB before the program starts (web/pre.js). A write-back
// asked for while one runs is done once that one ends, so the last change always reaches the storage.
void SavedFiles::Persist() {
    // clang-format off
    EM_ASM({
        const saves = Module.sweetBounceSaves || (Module.sweetBounceSaves = {running: false, again: false});
        if (saves.running) {
            saves.again = true;
            return;
        }
        const writeBack = function() {
            saves.running = true;
            saves.again = false;
            FS.syncfs(false, function(error) {
                if (error) console.error("Could not keep the saved game in the browser's storage: " + error);
                saves.running = false;
                if (saves.again) writeBack();
            });
        };
        writeBack();
    });
    // clang-format on
}

}  // namespace rt
