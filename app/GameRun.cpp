#include "app/GameRun.h"

#include <unistd.h>

#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>

#include "app/GameHost.h"
#include "app/SoakReport.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/LevelPlay.h"
#include "game/autoplay/MenuPlayer.h"
#include "game/autoplay/SessionRecord.h"
#include "game/autoplay/SessionRecorder.h"
#include "game/battle/SpawnDataManager.h"
#include "runtime/core/Application.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"
#include "runtime/platform/Host.h"
#include "runtime/render/RenderServer.h"

namespace {

// The automatic player's hand shakes on a generator of its own, seeded apart from the game's.
constexpr uint32_t kPlayerSeedMix = 0x9E3779B9u;

// A replay without --data-dir plays on a scratch directory, so the player's own saves stay untouched.
struct ScratchDirectory {
    std::filesystem::path path;
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// The session a replay file holds, or none (the refusal printed).
std::optional<SessionRecord> ReadReplay(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "sweet-bounce: cannot read the replay " << file.string() << "\n";
        return std::nullopt;
    }
    auto read = SessionRecord::Read(in);
    if (auto* error = std::get_if<std::string>(&read)) {
        std::cerr << "sweet-bounce: the replay " << file.string() << " is refused, " << *error << "\n";
        return std::nullopt;
    }
    return std::get<SessionRecord>(std::move(read));
}

// Feeds a recorded session back: its clock readings frame by frame, and before each frame the device
// events that came before it.
class Playback {
public:
    Playback(rt::Host& host, const SessionRecord& record) : _host(host), _record(record) {
        host.SetFrameTimes([this] { return _record.frames[_next++]; });
    }
    // Before the first frame, then after each one.
    void Feed() {
        if (_next >= _record.frames.size()) {
            _host.engine().Quit();
            return;
        }
        const long long frame = rt::Time::frameCount();
        for (; _event < _record.events.size() && _record.events[_event].frame == frame; ++_event)
            _host.engine().DispatchPlatformEvent(_record.events[_event].event);
    }

private:
    rt::Host& _host;
    const SessionRecord& _record;
    size_t _next = 0, _event = 0;
};

// What the frames use. On the heap: in the browser the frames go on after RunGame has left, and the
// stack it used is taken back.
struct RunState {
    ScratchDirectory scratch;  // first made, last gone: after the host has closed its files there
    std::optional<SessionRecord> replay;
    std::unique_ptr<rt::Host> host;
    std::optional<LevelPlay> play;
    std::optional<Playback> playback;
    std::optional<SessionRecorder> recorder;
    std::optional<SoakReport> soak;
};

}  // namespace

int RunGame(rt::LaunchOptions options, const GameFlags& flags) {
    try {
        GameFlags session = flags;
        auto state = std::make_unique<RunState>();
        RunState* const s = state.get();
        std::optional<SessionRecord>& replay = s->replay;
        ScratchDirectory& scratch = s->scratch;
        if (flags.replay) {
            replay = ReadReplay(*flags.replay);
            if (!replay) return 1;
            options.headless = true;
            options.seed = replay->seed;
            options.width = replay->width;
            options.height = replay->height;
            options.language = replay->language;
            if (!options.dataDirectory) {
                scratch.path = std::filesystem::temp_directory_path() /
                               ("sweet-bounce-replay-" + std::to_string(getpid()));
                options.dataDirectory = scratch.path;
            }
            session.playLevel = replay->level;
            session.autoplay = replay->autoplay;
            if (!session.assets && replay->assets) session.assets = *replay->assets;
        }
        // A soak is the automatic player's demonstration, battle after battle.
        if (flags.soak) session.autoplay = true;
        // Every session is kept for its replay, so it needs a seed it knows.
        if (!options.seed) options.seed = std::random_device{}();
        UseGameHost(session.assets);
        s->host = std::make_unique<rt::Host>(options);
        rt::Host& host = *s->host;
        if (!host.Boot()) return 1;
        // A damaged level file would fail the first battle; say so now, in one line.
        if (auto fault = SpawnDataManager::CheckLevelFile()) {
            rt::Log::Error("The level file is damaged: " + *fault);
            std::cerr << "sweet-bounce: " << *fault << "\n";
            return 1;
        }
        std::optional<LevelPlay>& play = s->play;
        if (session.playLevel) {
            if (auto missing = LevelPlay::CheckLevel(*session.playLevel)) {
                std::cerr << "sweet-bounce: " << *missing << "\n";
                return 2;
            }
            play.emplace(*session.playLevel, *options.seed);
        }
        // Headless sessions that play by themselves draw nothing on the way; --screenshot draws the end.
        if (options.headless && (session.playLevel || session.autoplay))
            host.engine().GetSubsystem<rt::RenderServer>().setDrawing(false);

        // Without a level to play, the automatic player plays the whole game, menus and all.
        if (session.autoplay && !session.playLevel) MenuPlayer::Create(replay.has_value());
        if (flags.soak) s->soak.emplace(*flags.soak, flags.reportEvery, std::cout);
        std::optional<Playback>& playback = s->playback;
        std::optional<SessionRecorder>& recorder = s->recorder;
        AutoPlayer* player = nullptr;
        if (replay) {
            SessionRecorder::RestoreSavedRecords(replay->saved);
            host.engine().manualClock()->Set(replay->start);
            host.engine().RestartClock();
            if (session.autoplay) {
                std::multimap<long long, rt::Touch> touches;
                for (const SessionRecord::Finger& finger : replay->fingers)
                    touches.emplace(finger.frame, finger.touch);
                player = AutoPlayer::CreateReplaying(std::move(touches));
            }
            playback.emplace(host, *replay);
            playback->Feed();
        } else {
            if (session.autoplay)
                player = AutoPlayer::Create(AutoPlayerSkill{}, *options.seed ^ kPlayerSeedMix);
            SessionRecord header;
            header.seed = *options.seed;
            header.level = session.playLevel;
            header.autoplay = session.autoplay;
            header.width = rt::Screen::width();
            header.height = rt::Screen::height();
            header.language = rt::Application::systemLanguage();
            if (session.assets) header.assets = std::filesystem::absolute(*session.assets).string();
            header.saved = SessionRecorder::SavedRecords();
            header.start = host.engine().startClockTime();
            std::vector<std::filesystem::path> files{rt::Application::dataDirectory() /
                                                     SessionRecorder::kLastSession};
            if (flags.record) files.push_back(*flags.record);
            recorder.emplace(files, header);
            host.engine().SetPlatformEventTap(
                [s](const rt::PlatformEvent& event) { s->recorder->Event(rt::Time::frameCount(), event); });
            if (player)
                player->onTouch = [s](long long frame, const rt::Touch& touch) {
                    s->recorder->Finger(frame, touch);
                };
        }
        const int code = host.Run([s] {
            if (s->recorder) s->recorder->Frame(rt::Time::frameCount(), s->host->engine().frameClockTime());
            if (s->playback) s->playback->Feed();
            if (s->soak) s->soak->Frame();
        });
        host.engine().SetPlatformEventTap({});
        if (play) std::cout << play->ResultLine(rt::Time::frameCount()) << std::endl;
        return code;
    } catch (const std::exception& error) {
        rt::Log::Error(std::string("Stopped by an unexpected error: ") + error.what());
        return 1;
    }
}
