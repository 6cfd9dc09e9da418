/*
 * Plays one whole battle through touch input and follows its outcome through the win screen, the
 * saved records and the return to the menu. FingerPlay provides the bounce and the two stars,
 * while the inherited fixture boots the game, enters the level and steps through the screen
 * transitions. The score is read from the session in mid-battle and serves as the expected value
 * for the later screens.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/Lollipop.h"
#include "game/data/MainPageItemDataManager.h"
#include "game/flow/GameWinHandler.h"
#include "game/ui/WinPanel.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/BattleFlowFixture.h"
#include "tests/e2e/FingerPlay.h"

namespace {

// A battle of the real field played by a finger fed through the touch table.
class BattlePlayTest : public BattleFlowTest {
protected:
    FingerPlay play;
};

TEST_F(BattlePlayTest, AFingerKeepsTheLollipopUpItEatsTwoStarsAndTheWonLevelIsSavedAndUnlocksTheNext) {
    Enter(1);
    Lollipop* lollipop = Lollipop::main.get();
    ASSERT_NE(lollipop, nullptr) << "the battle dropped its main lollipop";
    // It starts with a toss upwards; the finger waits for its fall.
    ASSERT_NO_FATAL_FAILURE(play.BounceIntoTwoStars(*harness, lollipop));
    // Time for the rising lollipop to reach the stars placed 0.8 and 1.6 units above it.
    harness->StepSeconds(0.8);
    // Taken before the battle runs out and compared with the win panel later, so the test also
    // needs the score to stay the same until then.
    const int score = BattleSession::score();
    // The level's own star may roll into the lollipop as well.
    EXPECT_GE(score, 2) << "it ate both stars on its way up";
    ASSERT_LT(score, 4) << "one star's worth, as the fixture level's thresholds are 2, 4, 6";

    // Runs out what is left on the timer; the extra 0.05 s is three frames of margin.
    harness->StepSeconds(BattleSession::timer() + 0.05);
    ASSERT_TRUE(battle()->decided());
    StepUntilUncovered();
    ASSERT_TRUE(InState(GameState::Win));
    auto* win = dynamic_cast<GameWinHandler*>(controller().handlerDict.at(GameState::Win).get());
    WinPanel* panel = win->winPanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->scoreTxt->text, std::to_string(score));
    EXPECT_EQ(panel->leftRateImg->sprite, CommonUtil::GetYellowRate());
    EXPECT_EQ(panel->middleRateImg->sprite, CommonUtil::GetGrayRate());

    EXPECT_EQ(PlayerPrefManager::GetUserData().level, 2) << "level 2 unlocked";
    const auto saved = PlayerPrefManager::GetPageDatas();
    const auto level1 =
        std::find_if(saved.begin(), saved.end(), [](const auto& data) { return data->index == 1; });
    ASSERT_NE(level1, saved.end());
    EXPECT_EQ((*level1)->rate, 1);
    EXPECT_TRUE(BattleSession::lollipops.empty()) << "leaving the battle recycled the field";

    Click(panel->returnBtn);
    StepUntilUncovered();
    EXPECT_TRUE(InState(GameState::Main));
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

}  // namespace
