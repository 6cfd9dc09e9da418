#pragma once
#include "app/GameCommandLine.h"
#include "runtime/platform/LaunchOptions.h"

// Boots the game with the runtime's options and runs the session the game's flags ask for. The exit code.
int RunGame(rt::LaunchOptions options, const GameFlags& flags);
