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
