// Runs inside the module before main: the data directory lives in the browser's IndexedDB, read back
// here so the saved game is there when the store opens.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("saved-game");
  FS.syncfs(true, function (error) {
    if (error) console.error("Could not read the saved game from the browser's storage: " + error);
    removeRunDependency("saved-game");
  });
});

// The tabs of one origin share one copy of the store in IndexedDB, written whole. So that no tab writes
// back an older copy over another's progress, each write-back is a round under the page's lock on the
// saves: the stored copy is put at copyPath, the game takes its entries and merges what it holds into
// them (SweetBounceSharedCopyArrived), then the data directory is written back. A round asked for while
// one runs is done once that one ends, so the last change always reaches the storage.
Module.sweetBounceShareSaves = function (copyPath) {
  const saves = Module.sweetBounceSaves || (Module.sweetBounceSaves = { running: false, again: false });
  if (saves.running) {
    saves.again = true;
    return;
  }
  const store = "/data/prefs.sqlite3";
  const folder = copyPath.substring(0, copyPath.lastIndexOf("/"));
  // The store and its log as IndexedDB holds them; true when there is a store.
  const fetchShared = () =>
    new Promise((resolve) => {
      IDBFS.getDB("/data", (error, db) => {
        if (error) {
          console.error("Could not read the saved game from the browser's storage: " + error);
          resolve(false);
          return;
        }
        const files = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA");
        const found = {};
        for (const suffix of ["", "-wal"]) {
          files.get(store + suffix).onsuccess = (event) => (found[suffix] = event.target.result);
        }
        files.transaction.oncomplete = () => {
          try {
            FS.mkdir(folder);
          } catch (exists) {}
          for (const suffix of ["", "-wal"]) {
            try {
              FS.unlink(copyPath + suffix);
            } catch (missing) {}
            if (found[suffix] && found[suffix].contents) FS.writeFile(copyPath + suffix, found[suffix].contents);
          }
          resolve(Boolean(found[""] && found[""].contents));
        };
        files.transaction.onerror = () => resolve(false);
      });
    });
  const writeBack = () =>
    new Promise((resolve) =>
      FS.syncfs(false, (error) => {
        if (error) console.error("Could not keep the saved game in the browser's storage: " + error);
        resolve();
      })
    );
  const round = async () => {
    saves.again = false;
    if (await fetchShared()) Module._SweetBounceSharedCopyArrived();
    await writeBack();
  };
  (async () => {
    saves.running = true;
    do {
      // Without the lock API (an old browser) the rounds still run, one tab unaware of the others.
      if (navigator.locks) await navigator.locks.request("sweet-bounce-saves", round);
      else await round();
    } while (saves.again);
    saves.running = false;
  })();
};
