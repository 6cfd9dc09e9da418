#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>

#include "app/SessionMode.h"
#include "game/autoplay/SessionRecord.h"
#include "game/autoplay/SessionRecorder.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Time.h"
#include "runtime/platform/Host.h"

namespace {

// The session a replay file holds, or none (the refusal printed).
std::optional<SessionRecord> ReadReplay(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "sweet-bounce: cannot read the replay " << file.string() << "\n";
        return std::nullopt;
    }
    rt::Result<SessionRecord> read = SessionRecord::Read(in);
    if (!read) {
        std::cerr << "sweet-bounce: the replay " << file.string() << " is refused, " << read.error() << "\n";
        return std::nullopt;
    }
    return std::move(read).value();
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

// Plays a recorded session again, headless, on the machine it was recorded on as far as the game can
// tell: its seed, screen, language, level, saved records and clock.
class ReplayMode : public SessionMode {
public:
    std::optional<int> Prepare(Session& session) override {
        _record = ReadReplay(*session.flags.replay);
        if (!_record) return 1;
        rt::LaunchOptions& options = session.options;
        options.headless = true;
        options.seed = _record->seed;
        options.width = _record->width;
        options.height = _record->height;
        options.language = _record->language;
        // Without --data-dir it plays on a scratch directory, so the player's own saves stay untouched.
        if (!options.dataDirectory) {
            session.scratch =
                std::filesystem::temp_directory_path() / ("sweet-bounce-replay-" + std::to_string(getpid()));
            options.dataDirectory = session.scratch;
        }
        session.flags.playLevel = _record->level;
        session.flags.autoplay = _record->autoplay;
        if (!session.flags.assets && _record->assets) session.flags.assets = *_record->assets;
        session.replay = &*_record;
        return std::nullopt;
    }

    // Once the other modes have started, so a refused session writes no saved record.
    void Ready(Session& session) override {
        SessionRecorder::RestoreSavedRecords(_record->saved);
        session.host->engine().manualClock()->Set(_record->start);
        session.host->engine().RestartClock();
        _playback.emplace(*session.host, *_record);
        _playback->Feed();
    }
    void AfterFrame(Session&) override { _playback->Feed(); }

private:
    std::optional<SessionRecord> _record;
    std::optional<Playback> _playback;
};

}  // namespace

std::unique_ptr<SessionMode> MakeReplayMode() { return std::make_unique<ReplayMode>(); }
