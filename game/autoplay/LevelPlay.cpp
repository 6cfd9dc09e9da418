#include "game/autoplay/LevelPlay.h"

#include <nlohmann/json.hpp>

#include "game/battle/BattleSession.h"
#include "game/battle/SpawnDataManager.h"
#include "game/core/DelayCall.h"
#include "game/data/GameSession.h"
#include "game/data/MainPageItemDataManager.h"
#include "game/data/PlayerPrefManager.h"
#include "game/flow/CommonUtil.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"
#include "runtime/storage/PlayerPrefs.h"

namespace {

// Real seconds from the decision to the quit: the 0.5 s cover, the state change, the 0.5 s uncover and
// the result panel's opening.
constexpr float kResultSeconds = 2.5f;

// The loading screen's work without its screen, then straight into the level.
class LevelPlayLoadingHandler : public GameHandler {
public:
    explicit LevelPlayLoadingHandler(int level) : _level(level) {}

    void Begin() override {
        rt::Time::setTargetFrameRate(60);
        GameSession::Load();
        if (GameSession::userData.tutorial) GameSession::userData.SetTutorial(false);
        // The level pages make every level's entry before any battle can be won.
        MainPageItemDataManager& pages = MainPageItemDataManager::GetInstance();
        SpawnDataManager& levels = SpawnDataManager::GetInstance();
        for (const auto& level : levels.GetSpawnDatas()) pages.GetData(level->index);
        CommonUtil::EnterBattle(levels.GetSpawnData(_level));
    }

private:
    int _level;
};

}  // namespace

LevelPlay::LevelPlay(int level, uint32_t seed)
    : _loading("GameLoadingHandler", [level] { return std::make_unique<LevelPlayLoadingHandler>(level); }),
      _onWin([this] { Decided(true); }),
      _onLose([this] { Decided(false); }) {
    _result.level = level;
    _result.seed = seed;
    BattleSession::onWin.AddListener(_onWin);
    BattleSession::onLose.AddListener(_onLose);
}

LevelPlay::~LevelPlay() {
    BattleSession::onWin.RemoveListener(_onWin);
    BattleSession::onLose.RemoveListener(_onLose);
}

rt::Result<void> LevelPlay::CheckLevel(int level) {
    if (SpawnDataManager::GetInstance().ContainsKey(level)) return {};
    return rt::Failure{"the level file has no level " + std::to_string(level)};
}

void LevelPlay::Decided(bool won) {
    if (_decided) return;
    _decided = true;
    _result.won = won;
    _result.score = BattleSession::score();
    _result.stars = BattleSession::rate();
    DelayCall::AfterSeconds(DelayCall::DelayCallDelegate([] { rt::Engine::Current().Quit(); }),
                            kResultSeconds);
}

std::string LevelPlay::ResultLine(long long frames) const {
    const int score = _decided ? _result.score : BattleSession::score();
    const int stars = _decided ? _result.stars : 0;
    return nlohmann::ordered_json{{"level", _result.level},
                                  {"seed", _result.seed},
                                  {"score", score},
                                  {"stars", stars},
                                  {"won", _result.won},
                                  {"frames", frames},
                                  {"saved", rt::PlayerPrefs::saveProblem() == rt::SaveProblem::None}}
        .dump();
}
