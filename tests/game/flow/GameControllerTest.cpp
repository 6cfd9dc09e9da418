#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/GameController.h"
#include "game/flow/GameHandler.h"
#include "game/flow/GameTime.h"
#include "game/flow/HandlerRegistry.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> calls;

// Records every call with its class's label and which object it was, so reuse shows.
template <const char* kLabel>
class RecordingHandler : public GameHandler {
public:
    RecordingHandler() : _serial(++made) {}
    static inline int made = 0;
    void Begin() override { Log("Begin"); }
    void End() override { Log("End"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }

private:
    void Log(const char* call) {
        calls.push_back(std::string(kLabel) + std::to_string(_serial) + "." + call);
    }
    int _serial;
};

constexpr char kLoading[] = "Loading";
constexpr char kBattle[] = "Battle";
constexpr char kMain[] = "Main";
using LoadingHandler = RecordingHandler<kLoading>;
using BattleHandler = RecordingHandler<kBattle>;
using MainHandler = RecordingHandler<kMain>;
using Registry = HandlerRegistry<GameHandler>;

// Stands in for the real handlers while a test runs; Win and Lose have none.
class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        LoadingHandler::made = BattleHandler::made = MainHandler::made = 0;
    }
    void Frame() {
        engine.manualClock()->Advance(1.0 / 60);
        engine.Step();
    }
    GameController* MakeController() {
        return rt::GameObject::Create("GameController")->AddComponent<GameController>();
    }

    Registry::Registrar<LoadingHandler> loading{"GameLoadingHandler"};
    Registry::Registrar<MainHandler> main{"GameMainHandler"};
    Registry::Registrar<BattleHandler> battle{"GameBattleHandler"};
    Registry::Registration noWin{"GameWinHandler", nullptr};
    Registry::Registration noLose{"GameLoseHandler", nullptr};
    rt::Engine engine;
};

TEST_F(GameControllerTest, StartEntersLoadingAndForwardsTheFrameCalls) {
    GameController* controller = MakeController();
    EXPECT_THAT(calls, IsEmpty());
    Frame();
    EXPECT_EQ(GameController::GetInstance(), controller);
    ASSERT_EQ(controller->handlerDict.size(), 1u);
    EXPECT_EQ(controller->currentHandler, controller->handlerDict.at(GameState::Loading).get());
    // Start runs before the first fixed step: Begin comes before every forwarded call.
    EXPECT_THAT(calls, ElementsAre("Loading1.Begin", "Loading1.FixedUpdate", "Loading1.Update",
                                   "Loading1.LateUpdate"));
}

TEST_F(GameControllerTest, EachHandlerIsMadeOnceAndEndsBeforeTheNextBegins) {
    GameController* controller = MakeController();
    controller->SetState(GameState::Main);
    controller->SetState(GameState::Battle);
    controller->SetState(GameState::Main);
    controller->SetState(GameState::Battle);
    EXPECT_THAT(calls, ElementsAre("Main1.Begin", "Main1.End", "Battle1.Begin", "Battle1.End", "Main1.Begin",
                                   "Main1.End", "Battle1.Begin"));
    EXPECT_EQ(MainHandler::made, 1);
    EXPECT_EQ(BattleHandler::made, 1);
    EXPECT_EQ(controller->handlerDict.size(), 2u);
}

TEST_F(GameControllerTest, EnteringTheCurrentStateAgainEndsAndBeginsTheSameHandler) {
    GameController* controller = MakeController();
    controller->SetState(GameState::Battle);
    GameHandler* first = controller->currentHandler;
    controller->SetState(GameState::Battle);
    EXPECT_EQ(controller->currentHandler, first);
    EXPECT_THAT(calls, ElementsAre("Battle1.Begin", "Battle1.End", "Battle1.Begin"));
}

TEST_F(GameControllerTest, AStateWithoutAHandlerClassLeavesNothingCurrent) {
    GameController* controller = MakeController();
    controller->SetState(GameState::Battle);
    controller->SetState(GameState::Win);
    EXPECT_EQ(controller->currentHandler, nullptr);
    EXPECT_FALSE(controller->handlerDict.contains(GameState::Win));
    calls.clear();
    controller->SetState(GameState::Lose);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(GameControllerTest, AfterEndTheFrameCallsDoNothingAndEndMayRunAgain) {
    GameController* controller = MakeController();
    Frame();
    controller->End();
    controller->End();
    Frame();
    EXPECT_THAT(calls, ElementsAre("Loading1.Begin", "Loading1.FixedUpdate", "Loading1.Update",
                                   "Loading1.LateUpdate", "Loading1.End"));
    EXPECT_EQ(controller->currentHandler, nullptr);
}

TEST_F(GameControllerTest, ARegistrationPutsBackWhatItReplaced) {
    {
        Registry::Registration none("GameBattleHandler", nullptr);
        EXPECT_EQ(Registry::Create("GameBattleHandler"), nullptr);
    }
    EXPECT_NE(Registry::Create("GameBattleHandler"), nullptr);
    EXPECT_EQ(Registry::Create("GameNoSuchHandler"), nullptr);
}

TEST_F(GameControllerTest, ResumeSetsTheTimeScaleToOneWhateverItWasBeforeThePause) {
    rt::Time::setTimeScale(0.25f);
    GameTime::Pause();
    EXPECT_EQ(GameTime::timeScale(), 0);
    GameTime::Resume();
    EXPECT_EQ(GameTime::timeScale(), 1);
}

}  // namespace
