#include <map>

#include "app/SessionMode.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/MenuPlayer.h"
#include "game/autoplay/SessionRecord.h"

namespace {

// The automatic player's hand shakes on a generator of its own, seeded apart from the game's.
constexpr uint32_t kPlayerSeedMix = 0x9E3779B9u;

// The automatic player: in a replay it plays the recorded fingers back, else it plays by itself.
class AutoplayMode : public SessionMode {
public:
    std::optional<int> Start(Session& session) override {
        // Without a level to play, it plays the whole game, menus and all.
        if (!session.flags.playLevel) MenuPlayer::Create(session.replay != nullptr);
        if (session.replay) {
            std::multimap<long long, rt::Touch> touches;
            for (const SessionRecord::Finger& finger : session.replay->fingers)
                touches.emplace(finger.frame, finger.touch);
            session.player = AutoPlayer::CreateReplaying(std::move(touches));
        } else {
            session.player = AutoPlayer::Create(AutoPlayerSkill{}, *session.options.seed ^ kPlayerSeedMix);
        }
        return std::nullopt;
    }
};

}  // namespace

std::unique_ptr<SessionMode> MakeAutoplayMode() { return std::make_unique<AutoplayMode>(); }
