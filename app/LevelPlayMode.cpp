#include <iostream>

#include "app/SessionMode.h"
#include "game/autoplay/LevelPlay.h"
#include "runtime/core/Time.h"

namespace {

// One level straight away, its result printed in one line at the end.
class LevelPlayMode : public SessionMode {
public:
    std::optional<int> Start(Session& session) override {
        const int level = *session.flags.playLevel;
        if (rt::Result<void> playable = LevelPlay::CheckLevel(level); !playable) {
            std::cerr << "sweet-bounce: " << playable.error() << "\n";
            return 2;
        }
        _play.emplace(level, *session.options.seed);
        return std::nullopt;
    }
    void Finish(Session&) override { std::cout << _play->ResultLine(rt::Time::frameCount()) << std::endl; }

private:
    std::optional<LevelPlay> _play;
};

}  // namespace

std::unique_ptr<SessionMode> MakeLevelPlayMode() { return std::make_unique<LevelPlayMode>(); }
