#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "app/GameCommandLine.h"
#include "runtime/platform/LaunchOptions.h"

class AutoPlayer;
struct SessionRecord;
namespace rt {
class Host;
}

// What the modes of one run share: the options and flags as the modes before have set them, and what
// the modes that started before have made.
struct Session {
    rt::LaunchOptions options;
    GameFlags flags;
    // Made by the run before the modes start, and gone after them; a mode may put a directory here that
    // is removed once the host has closed its files there.
    std::filesystem::path scratch;
    rt::Host* host = nullptr;
    const SessionRecord* replay = nullptr;
    AutoPlayer* player = nullptr;
};

// One way of running the game. The run calls every mode it has chosen in the order of its table; an exit
// code stops the run.
class SessionMode {
public:
    virtual ~SessionMode() = default;
    // Before the host is made.
    virtual std::optional<int> Prepare(Session&) { return std::nullopt; }
    // Once the game has booted.
    virtual std::optional<int> Start(Session&) { return std::nullopt; }
    // Once every mode has started, before the first frame.
    virtual void Ready(Session&) {}
    virtual void AfterFrame(Session&) {}
    // After the last frame.
    virtual void Finish(Session&) {}
};

std::unique_ptr<SessionMode> MakeReplayMode();
std::unique_ptr<SessionMode> MakeSoakMode();
std::unique_ptr<SessionMode> MakeLevelPlayMode();
std::unique_ptr<SessionMode> MakeAutoplayMode();
std::unique_ptr<SessionMode> MakeRecordMode();
