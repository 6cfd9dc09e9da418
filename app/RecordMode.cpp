#include <vector>

#include "app/SessionMode.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/SessionRecorder.h"
#include "runtime/core/Application.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"
#include "runtime/platform/Host.h"

namespace {

// Keeps the session for its replay: always as the data directory's last session, and in the file
// --record names.
class RecordMode : public SessionMode {
public:
    std::optional<int> Start(Session& session) override {
        rt::Engine& engine = session.host->engine();
        SessionRecord header;
        header.seed = *session.options.seed;
        header.level = session.flags.playLevel;
        header.autoplay = session.flags.autoplay;
        header.width = rt::Screen::width();
        header.height = rt::Screen::height();
        header.language = rt::Application::systemLanguage();
        if (session.flags.assets) header.assets = std::filesystem::absolute(*session.flags.assets).string();
        header.saved = SessionRecorder::SavedRecords();
        header.start = engine.startClockTime();
        std::vector<std::filesystem::path> files{rt::Application::dataDirectory() /
                                                 SessionRecorder::kLastSession};
        if (session.flags.record) files.push_back(*session.flags.record);
        _recorder.emplace(files, header);
        engine.SetPlatformEventTap(
            [this](const rt::PlatformEvent& event) { _recorder->Event(rt::Time::frameCount(), event); });
        if (session.player)
            session.player->onTouch = [this](long long frame, const rt::Touch& touch) {
                _recorder->Finger(frame, touch);
            };
        return std::nullopt;
    }
    void AfterFrame(Session& session) override {
        _recorder->Frame(rt::Time::frameCount(), session.host->engine().frameClockTime());
    }
    void Finish(Session& session) override { session.host->engine().SetPlatformEventTap({}); }

private:
    std::optional<SessionRecorder> _recorder;
};

}  // namespace

std::unique_ptr<SessionMode> MakeRecordMode() { return std::make_unique<RecordMode>(); }
