#include "app/GameRun.h"

#include <exception>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/SessionMode.h"
#include "game/battle/SpawnDataManager.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Host.h"
#include "runtime/render/RenderServer.h"

namespace {

// The modes a run can have, in the order they are prepared, started and finished. Each row sees the
// flags as the rows above it have set them: a replay says whether it plays a level.
struct ModeRow {
    bool (*wanted)(const Session&);
    std::unique_ptr<SessionMode> (*make)();
};
constexpr ModeRow kModes[] = {
    {[](const Session& s) { return s.flags.replay.has_value(); }, MakeReplayMode},
    {[](const Session& s) { return s.flags.soak.has_value(); }, MakeSoakMode},
    {[](const Session& s) { return s.flags.playLevel.has_value(); }, MakeLevelPlayMode},
    {[](const Session& s) { return s.flags.autoplay; }, MakeAutoplayMode},
    // Every session but a replay is kept for its replay.
    {[](const Session& s) { return !s.flags.replay; }, MakeRecordMode},
};

// What the frames use. In the browser the frames go on after RunGame has left: the frame loop leaves it
// by unwinding the stack, which runs the destructors of what lives there.
struct RunState {
    Session session;
    std::unique_ptr<rt::Host> host;
    std::vector<std::unique_ptr<SessionMode>> modes;

    ~RunState() {
        while (!modes.empty()) modes.pop_back();
        host.reset();
        // After the host has closed its files there.
        std::error_code ignored;
        if (!session.scratch.empty()) std::filesystem::remove_all(session.scratch, ignored);
    }
};

// Holds the running state while the frames run, outside the stack the browser unwinds.
std::unique_ptr<RunState>& Running() {
    static std::unique_ptr<RunState> running;
    return running;
}

}  // namespace

int RunGame(rt::LaunchOptions options, const GameFlags& flags) {
    try {
        auto state = std::make_unique<RunState>();
        RunState* const s = state.get();
        Session& session = s->session;
        session.options = std::move(options);
        session.flags = flags;
        for (const ModeRow& row : kModes) {
            if (!row.wanted(session)) continue;
            s->modes.push_back(row.make());
            if (auto code = s->modes.back()->Prepare(session)) return *code;
        }
        // Every session is kept for its replay, so it needs a seed it knows.
        if (!session.options.seed) session.options.seed = std::random_device{}();
        UseGameHost(session.flags.assets);
        s->host = std::make_unique<rt::Host>(session.options);
        rt::Host& host = *s->host;
        session.host = &host;
        if (!host.Boot()) return 1;
        // A damaged level file would fail the first battle; say so now, in one line.
        if (rt::Result<void> levels = SpawnDataManager::CheckLevelFile(); !levels) {
            rt::Log::Error("The level file is damaged: " + levels.error());
            std::cerr << kProgramName << ": " << levels.error() << "\n";
            return 1;
        }
        // Headless sessions that play by themselves draw nothing on the way; --screenshot draws the end.
        if (session.options.headless && (session.flags.playLevel || session.flags.autoplay))
            host.engine().GetSubsystem<rt::RenderServer>().setDrawing(false);
        for (auto& mode : s->modes)
            if (auto code = mode->Start(session)) return *code;
        for (auto& mode : s->modes) mode->Ready(session);
        Running() = std::move(state);
        const int code = host.Run([s] {
            for (auto& mode : s->modes) mode->AfterFrame(s->session);
        });
        state = std::move(Running());
        for (auto& mode : s->modes) mode->Finish(session);
        return code;
    } catch (const std::exception& error) {
        Running().reset();
        rt::Log::Error(std::string("Stopped by an unexpected error: ") + error.what());
        return 1;
    }
}
