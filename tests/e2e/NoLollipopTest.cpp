#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/battle/Lollipop.h"
#include "game/layout/MainAnchor.h"
#include "game/ui/NoLollipopBanner.h"
#include "runtime/ui/Text.h"
#include "tests/e2e/BattleFlowFixture.h"

namespace {

// A field whose last lollipop is gone goes on to its time-out, but says so at once and offers a replay.
class NoLollipopTest : public BattleFlowTest {
protected:
    static NoLollipopBanner* Banner() {
        const BattlePanel* hud = BattlePanel::GetInstance();
        NoLollipopBanner* banner = hud ? hud->noLollipopBanner.get() : nullptr;
        return banner && banner->gameObject()->activeInHierarchy() ? banner : nullptr;
    }
    static std::string Message(const char* id) { return Vantora::Language::GetStr("Battle", id); }
};

TEST_F(NoLollipopTest, TheLastLollipopGoneIsToldWithinHalfASecondAndReplayIsOneTapAway) {
    struct Case {
        const char* how;
        std::function<void()> lose;
    };
    const Case cases[] = {
        {"the main lollipop fell out", [] { Lollipop::main->Recycle(); }},
        {"a second lollipop went after the first",
         [] {
             Lollipop* second = Lollipop::Create(MainAnchor::GetLollipop());
             second->Init();
             BattleSession::OnCreateObject(second);
             Lollipop::main->Recycle();
             ASSERT_EQ(BattleSession::lollipops.size(), 1u);
             ASSERT_EQ(Banner(), nullptr) << "one lollipop is still playing";
             second->Recycle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Enter(1);
        harness->StepSeconds(0.2);
        EXPECT_EQ(Banner(), nullptr);
        c.lose();
        harness->StepSeconds(0.5);
        NoLollipopBanner* banner = Banner();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->messageTxt->text, Message("no_lollipops"));
        EXPECT_EQ(banner->replayTxt->text, Vantora::Language::GetStr("Public", "replay"));
        EXPECT_TRUE(InState(GameState::Battle)) << "the battle goes on";

        // The first threshold reached: won at the time-out.
        BattleSession::setScore(Level(1)->firstRate);
        harness->Step();
        EXPECT_EQ(banner->messageTxt->text, Message("won_at_time_up"));

        const int begins = battleBegins;
        Click(banner->replayBtn);
        StepUntilUncovered();
        EXPECT_TRUE(InState(GameState::Battle));
        EXPECT_EQ(battleBegins, begins + 1) << "played again from the start";
        EXPECT_EQ(BattleSession::score(), 0);
        EXPECT_EQ(Banner(), nullptr) << "the new battle has its lollipop";
        BattleSession::Over();
        CommonUtil::TransitToMain();
        StepUntilUncovered();
    }
    EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
}

TEST_F(NoLollipopTest, TheBannerLeavesWithTheBattleAndEveryLanguageHasItsTexts) {
    for (rt::SystemLanguage language : {rt::SystemLanguage::English, rt::SystemLanguage::ChineseSimplified,
                                        rt::SystemLanguage::ChineseTraditional}) {
        SCOPED_TRACE(rt::SystemLanguageName(language));
        rt::LaunchOptions options;
        options.language = language;
        Boot(options);
        Enter(1);
        Lollipop::main->Recycle();
        harness->Step();
        ASSERT_NE(Banner(), nullptr);
        EXPECT_FALSE(Banner()->messageTxt->text.empty());
        EXPECT_EQ(Banner()->messageTxt->font, language == rt::SystemLanguage::English
                                                  ? Vantora::Language::GetEnFont()
                                                  : Vantora::Language::GetCnFont());
        // Time-out: the result screen shows without the banner.
        harness->StepSeconds(BattleSession::timer() + 0.05);
        EXPECT_EQ(Banner(), nullptr);
        StepUntilUncovered();
        EXPECT_TRUE(InState(GameState::Lose));
        EXPECT_EQ(harness->log().Count(rt::LogLevel::Error), 0u);
    }
}

}  // namespace
