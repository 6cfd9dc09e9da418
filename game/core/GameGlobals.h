#pragma once

// Puts every process-wide value of the game back as it is when the program starts: the language table,
// the records last read, the battle's session, the managers made on first use, the pools and caches,
// the events' listeners. The hosts that boot the game more than once in a process (the test programs,
// the screens sheet) have it run as each harness ends, after the engine, as the runtime's own values are
// put back when a host ends. A new static of the game joins it here; references to scene objects need
// not, as they read as none once their scene is gone.
void ResetGameGlobals();
