#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "game/audio/LongAudio.h"
#include "game/audio/MusicManager.h"
#include "game/data/MainPageItemData.h"
#include "game/data/MainPageItemDataManager.h"
#include "game/flow/GameLoseHandler.h"
#include "game/flow/GameWinHandler.h"
#include "game/ui/InfoPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/WinPanel.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/BattleFlowFixture.h"

namespace {

class ResultScreensTest : public BattleFlowTest {
protected:
    GameWinHandler& win() {
        return *dynamic_cast<GameWinHandler*>(controller().handlerDict.at(GameState::Win).get());
    }
    GameLoseHandler& lose() {
        return *dynamic_cast<GameLoseHandler*>(controller().handlerDict.at(GameState::Lose).get());
    }
    // Plays the entered level to its time-out with the score given, through the transition.
    void PlayToTimeOut(int score) {
        BattleSession::setScore(score);
        harness->StepSeconds(BattleSession::timer() + 0.05);
        EXPECT_TRUE(battle()->decided());
        EXPECT_EQ(BattleSession::timer(), 0);
        StepUntilUncovered();
    }
    static bool Yellow(const rt::Image* star) { return star->sprite == CommonUtil::GetYellowRate(); }
    // The stars the saved records give the level.
    static int SavedRate(int level) {
        for (const auto& page : PlayerPrefManager::GetPageDatas())
            if (page->index == level) return page->rate;
        return -1;
    }
};

TEST_F(ResultScreensTest, AWonBattleShowsItsResultSavesTheStarsAndReturnsToTheMainMenu) {
    Enter(1);
    PlayToTimeOut(6);
    ASSERT_TRUE(InState(GameState::Win));
    WinPanel* panel = win().winPanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleTxt->text, "Level 1");
    EXPECT_EQ(panel->targetTxt->text, "2");
    EXPECT_EQ(panel->scoreTxt->text, "6");
    EXPECT_TRUE(Yellow(panel->leftRateImg) && Yellow(panel->middleRateImg) && Yellow(panel->rightRateImg));
    EXPECT_EQ(win().backgrounds.size(), 6u);
    EXPECT_EQ(ColorTransition::GetInstance(), nullptr);

    // Saved at the time-out, and read back as a restart would.
    EXPECT_EQ(GameSession::userData.level, 2);
    EXPECT_EQ(PlayerPrefManager::GetUserData().level, 2);
    const auto saved = PlayerPrefManager::GetPageDatas();
    const auto level1 =
        std::find_if(saved.begin(), saved.end(), [](const auto& data) { return data->index == 1; });
    ASSERT_NE(level1, saved.end());
    EXPECT_EQ((*level1)->rate, 3);

    Click(panel->returnBtn);
    StepUntilUncovered();
    EXPECT_EQ(FixtureMainHandler::begins, 1);
    EXPECT_TRUE(InState(GameState::Main));
    // The win panel closed and went back to the pool, and so did every decoration.
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
    EXPECT_TRUE(win().backgrounds.empty());
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(ResultScreensTest, StarsOnTheWinPanelFollowTheRate) {
    struct Case {
        int score;
        bool left, middle, right;
    };
    for (const Case& c :
         {Case{2, true, false, false}, Case{4, true, true, false}, Case{5, true, true, false}}) {
        SCOPED_TRACE(c.score);
        Enter(1);
        PlayToTimeOut(c.score);
        ASSERT_TRUE(InState(GameState::Win));
        const WinPanel* panel = win().winPanel.get();
        EXPECT_EQ(Yellow(panel->leftRateImg), c.left);
        EXPECT_EQ(Yellow(panel->middleRateImg), c.middle);
        EXPECT_EQ(Yellow(panel->rightRateImg), c.right);
        Click(panel->replayBtn);
        StepUntilUncovered();
    }
}

TEST_F(ResultScreensTest, ALostBattleBringsThunderAndRainAndReplaysTheVeryLevel) {
    MusicManager* music = MusicManager::GetInstance();
    ASSERT_NE(music, nullptr);
    music->Init();
    Enter(1);
    const auto played = BattleSession::spawnData;
    PlayToTimeOut(1);
    ASSERT_TRUE(InState(GameState::Lose));
    EXPECT_EQ(GameSession::userData.level, 1);
    const LosePanel* panel = lose().losePanel.get();
    ASSERT_EQ(panel, LosePanel::GetInstance());
    EXPECT_EQ(panel->titleTxt->text, "Level 1");
    EXPECT_EQ(panel->scoreTxt->text, "1");
    EXPECT_EQ(lose().backgrounds.size(), 6u);
    ASSERT_EQ(lose().longAudios.size(), 2u);
    std::vector<rt::Ref<LongAudio>> weather = lose().longAudios;
    for (const auto& sound : weather) EXPECT_TRUE(sound->source->isPlaying());
    EXPECT_FALSE(weather[0]->source->loop);
    EXPECT_TRUE(weather[1]->source->loop);
    EXPECT_TRUE(music->musicPaused);

    Click(panel->replayBtn);
    // The weather fades while the screen is covered; the music comes back as the lose screen ends.
    harness->StepSeconds(0.3);
    EXPECT_TRUE(music->musicPaused);
    for (const auto& sound : weather) EXPECT_LT(sound->source->volume(), 1);
    StepUntilUncovered();
    EXPECT_TRUE(InState(GameState::Battle));
    EXPECT_FALSE(music->musicPaused);
    for (const auto& sound : weather) EXPECT_FALSE(sound->gameObject()->activeInHierarchy());
    EXPECT_EQ(BattleSession::spawnData, played);
    EXPECT_EQ(battleBegins, 2);
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(ResultScreensTest, ASecondVisitOfTheWinScreenReusesItsDecorations) {
    std::vector<int64_t> first;
    for (int visit = 0; visit < 2; ++visit) {
        Enter(1);
        PlayToTimeOut(3);
        ASSERT_TRUE(InState(GameState::Win));
        std::vector<int64_t> ids;
        for (const auto& background : win().backgrounds) ids.push_back(background->GetInstanceID());
        ASSERT_EQ(ids.size(), 6u);
        if (visit == 0) {
            first = ids;
        } else {
            EXPECT_EQ(ids, first);
        }
        Click(win().winPanel->returnBtn);
        StepUntilUncovered();
    }
}

TEST_F(ResultScreensTest, NextPlaysTheFollowingLevelAndAfterTheLastGoesToTheMainMenu) {
    Enter(2);
    PlayToTimeOut(0);
    ASSERT_TRUE(InState(GameState::Win));
    Click(win().winPanel->nextBtn);
    harness->StepSeconds(0.55);
    ASSERT_TRUE(InState(GameState::Battle));
    EXPECT_EQ(BattleSession::spawnData, Level(3));
    // Level 3, the last, lasts a second and needs no point.
    harness->StepSeconds(2.2);
    ASSERT_TRUE(InState(GameState::Win));
    Click(win().winPanel->nextBtn);
    StepUntilUncovered();
    EXPECT_TRUE(InState(GameState::Main));
}

TEST_F(ResultScreensTest, NextAfterALevelOutsideTheTableGoesToTheMainMenu) {
    Enter(1);
    PlayToTimeOut(3);
    ASSERT_TRUE(InState(GameState::Win));
    // Level data that the table does not hold has the index -1 there: never the next level, 0.
    BattleSession::spawnData = std::make_shared<SpawnData>(*Level(1));
    Click(win().winPanel->nextBtn);
    StepUntilUncovered();
    EXPECT_TRUE(InState(GameState::Main));
    EXPECT_EQ(battleBegins, 1);
}

TEST_F(ResultScreensTest, ASecondClickDuringTheTransitionChangesNothing) {
    Enter(1);
    PlayToTimeOut(3);
    ASSERT_TRUE(InState(GameState::Win));
    WinPanel* panel = win().winPanel.get();
    // Next and return in one frame: only the first starts a transition.
    panel->nextBtn->onClick.Invoke();
    panel->returnBtn->onClick.Invoke();
    EXPECT_TRUE(CommonUtil::IsTransiting());
    // A real click while the color covers the screen is caught by it.
    harness->StepSeconds(0.2);
    Click(panel->replayBtn);
    EXPECT_FALSE(CommonUtil::RestartBattle());
    StepUntilUncovered();
    EXPECT_TRUE(InState(GameState::Battle));
    EXPECT_EQ(battleBegins, 2);
    EXPECT_EQ(FixtureMainHandler::begins, 0);
    EXPECT_EQ(BattleSession::spawnData, Level(2));
}

TEST_F(ResultScreensTest, TheCountDownDecidesByTheFirstThreshold) {
    // The level file holds no level without time, but a level made in code may have none: it is
    // decided in its first frame.
    auto instant = std::make_shared<SpawnData>(*Level(2));
    instant->duration = 0;
    struct Case {
        std::shared_ptr<const SpawnData> level;
        int score;
        GameState result;
        int framesToDecide;
    };
    // Level 2 wants no point at all.
    for (const Case& c : {Case{Level(2), 0, GameState::Win, 121}, Case{instant, 0, GameState::Win, 1},
                          Case{Level(1), 1, GameState::Lose, 181}, Case{Level(1), 2, GameState::Win, 181}}) {
        SCOPED_TRACE(c.level->duration);
        ASSERT_TRUE(CommonUtil::EnterBattle(c.level));
        harness->StepSeconds(0.5);
        while (!InState(GameState::Battle)) harness->Step();
        BattleSession::setScore(c.score);
        int frames = 0;
        while (!battle()->decided() && frames < 400) {
            harness->Step();
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesToDecide, 1);
        EXPECT_EQ(BattleSession::timer(), 0);
        StepUntilUncovered();
        EXPECT_TRUE(InState(c.result));
    }
}

TEST_F(ResultScreensTest, AStarEatenDuringTheFadeChangesNeitherTheDisplayNorTheResultNorTheRecord) {
    // Level 1 gives a star at 2, 4 and 6 points.
    struct Case {
        int atTimeOut;
        GameState result;
        int stars;
    };
    for (const Case& c : {Case{5, GameState::Win, 2}, Case{1, GameState::Lose, 0}}) {
        SCOPED_TRACE(c.atTimeOut);
        Enter(1);
        BattleSession::setScore(c.atTimeOut);
        while (!battle()->decided()) harness->Step();
        const std::string shown = battle()->battlePanel->scoreTxt->text;
        harness->StepSeconds(0.2);
        // A lollipop still flying through the fade eats a star.
        BattleSession::AddScore(nullptr);
        EXPECT_EQ(BattleSession::score(), c.atTimeOut);
        EXPECT_EQ(battle()->battlePanel->scoreTxt->text, shown);
        StepUntilUncovered();
        ASSERT_TRUE(InState(c.result));
        const ResultPanel* panel = c.result == GameState::Win
                                       ? static_cast<ResultPanel*>(win().winPanel.get())
                                       : lose().losePanel.get();
        EXPECT_EQ(panel->scoreTxt->text, std::to_string(c.atTimeOut));
        if (c.result == GameState::Win) {
            const WinPanel* won = win().winPanel.get();
            EXPECT_EQ(Yellow(won->leftRateImg) + Yellow(won->middleRateImg) + Yellow(won->rightRateImg),
                      c.stars);
            EXPECT_EQ(SavedRate(1), c.stars);
        }
        Click(panel->replayBtn);
        StepUntilUncovered();
    }
}

TEST_F(ResultScreensTest, OverManyBattlesTheDisplayTheResultPanelAndTheRecordAgree) {
    // Stars eaten at random moments, some of them in the last frames and during the fade.
    std::mt19937 random(7);
    int decidedScore = -1;
    const auto remember = [&] { decidedScore = BattleSession::score(); };
    const auto onWin = BattleSession::onWin.AddListener(remember);
    const auto onLose = BattleSession::onLose.AddListener(remember);
    int best = 0;
    for (int battleNumber = 0; battleNumber < 24; ++battleNumber) {
        SCOPED_TRACE(battleNumber);
        Enter(1);
        std::bernoulli_distribution eats(0.06);
        while (!InState(GameState::Win) && !InState(GameState::Lose)) {
            if (eats(random)) BattleSession::AddScore(nullptr);
            harness->Step();
        }
        harness->StepSeconds(0.5);
        const bool won = InState(GameState::Win);
        const ResultPanel* panel =
            won ? static_cast<ResultPanel*>(win().winPanel.get()) : lose().losePanel.get();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->scoreTxt->text, std::to_string(decidedScore));
        EXPECT_EQ(BattleSession::score(), decidedScore);
        EXPECT_EQ(won, decidedScore >= Level(1)->firstRate);
        if (won) {
            const WinPanel* shown = win().winPanel.get();
            const int stars =
                Yellow(shown->leftRateImg) + Yellow(shown->middleRateImg) + Yellow(shown->rightRateImg);
            EXPECT_EQ(stars, BattleSession::rate());
            best = std::max(best, stars);
            EXPECT_EQ(SavedRate(1), best) << "the record keeps the best stars, as shown";
        }
        Click(panel->replayBtn);
        StepUntilUncovered();
    }
    BattleSession::onWin.RemoveListener(onWin);
    BattleSession::onLose.RemoveListener(onLose);
}

TEST_F(ResultScreensTest, TheInfoAndResultPanelsTitleTheLevelAlikeInEachLanguage) {
    struct Case {
        rt::SystemLanguage language;
        const char* title;
    };
    for (const Case& c :
         {Case{rt::SystemLanguage::English, "Level 2"}, Case{rt::SystemLanguage::ChineseSimplified, "第2关"},
          Case{rt::SystemLanguage::ChineseTraditional, "第2關"}}) {
        SCOPED_TRACE(c.title);
        rt::LaunchOptions options;
        options.language = c.language;
        Boot(options);
        InfoPanel* info = InfoPanel::Create();
        ASSERT_NE(info, nullptr);
        info->Init(Level(2), MainPageItemData{2, 0});
        EXPECT_EQ(info->titleTxt->text, c.title);
        info->Close();
        Enter(2);
        PlayToTimeOut(0);
        ASSERT_TRUE(InState(GameState::Win));
        EXPECT_EQ(win().winPanel->titleTxt->text, c.title);
        Click(win().winPanel->replayBtn);
        StepUntilUncovered();
        PlayToTimeOut(0);
        ASSERT_TRUE(InState(GameState::Win)) << "level 2 needs no point";
        EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
    }
    // A language file whose pattern lost its place for the number still names the level.
    Vantora::Language::Init(R"(<data><item parent="Public" name="level_title" English="Level"
                                    ChineseSimplified="Level" ChineseTraditional="Level"/></data>)");
    EXPECT_EQ(CommonUtil::GetLevelTitle(4), "Level 4");
}

}  // namespace
