/*
 * Scores one star several times through BattleSession and looks at the floating texts this leaves
 * under the bottom background layer: how many there are, where they stand, and their wording and
 * font. The session is reached through static calls, so the fixture starts it before the star is
 * scored and ends it with a null level before the base fixture is torn down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/BattleSession.h"
#include "game/ui/TextHUD.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/Text.h"
#include "tests/game/battle/RatedLevel.h"
#include "tests/game/ui/OverlayFixture.h"

namespace {

// A star eaten in a battle whose stars come at 2, 3 and 5 points.
class ScoreTextTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        BattleSession::Init(RatedLevel(0, 2, 3, 5));
        star = rt::GameObject::Create("Star")->AddComponent<Star>();
        star->transform()->setPosition({2, 1, 0});
    }
    void TearDown() override {
        BattleSession::Init(nullptr);
        OverlayFixture::TearDown();
    }
    static std::vector<TextHUD*> Shown() {
        std::vector<TextHUD*> shown;
        for (TextHUD* text : BackgroundCanvas::GetBottom()->gameObject()->GetComponentsInChildren<TextHUD>())
            shown.push_back(text);
        return shown;
    }

    Star* star = nullptr;
};

// The four calls bring the score to 1, 2, 3 and 4. With rates at 2, 3 and 5, the second and third
// calls add a text and the other two add none.
TEST_F(ScoreTextTest, AStarThatEarnsARateShowsTheRateTextAtTheStar) {
    BattleSession::AddScore(star);
    EXPECT_TRUE(Shown().empty());
    BattleSession::AddScore(star);
    ASSERT_EQ(Shown().size(), 1u);
    TextHUD* text = Shown()[0];
    EXPECT_EQ(text->txt->text, "Star+1");
    EXPECT_NEAR(text->transform()->position().x, 2, 1e-4f);
    EXPECT_NEAR(text->transform()->position().y, 1, 1e-4f);
    BattleSession::AddScore(star);
    EXPECT_EQ(Shown().size(), 2u);
    BattleSession::AddScore(star);
    EXPECT_EQ(Shown().size(), 2u);
}

// Two calls are needed, as the first rate comes at 2 points.
TEST_F(ScoreTextTest, InChineseTheTextComesInTheChineseFont) {
    rt::Application::SetLanguageOverride(rt::SystemLanguage::ChineseSimplified);
    BattleSession::AddScore(star);
    BattleSession::AddScore(star);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->txt->text, "星星+1");
    EXPECT_EQ(Shown()[0]->txt->font, Vantora::Language::GetCnFont());
}

}  // namespace
