#include <gtest/gtest.h>

#include <cmath>

#include "runtime/physics/BoxCollider2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "tests/game/input/InputFixture.h"

namespace {

// Swipes fed through the touch table on the reference screen (108 pixels a world unit).
class CatchPlateManagerTest : public InputFixture {
protected:
    void SetUp() override {
        Build(1080, 1920);
        TouchManager::GetInstance()->inputAction = fingers.Action();
        manager = CatchPlateManager::Create();
        manager->Init();
        CatchPlateManager::onEnergyShort.AddListener([this] { ++pulses; });
    }

    // Where a finger is `length` world units from the touch-down point, at `degrees`.
    rt::Vector2 At(float length, float degrees = 0) const {
        const float radians = degrees * 3.14159265f / 180;
        return ScreenOf({start.x + length * std::cos(radians), start.y + length * std::sin(radians)});
    }
    // Touches down, moves past one unit (the threshold) to start a plate, then to `length` for its first
    // drawing frame.
    CatchPlate* StartPlate(float length) {
        fingers.Press(0, At(0));
        Frame();
        fingers.Move(0, At(1.05f));
        Frame();
        EXPECT_NE(manager->catchPlate.get(), nullptr);
        fingers.Move(0, At(length));
        Frame();
        return manager->catchPlate.get();
    }
    static float Length(const CatchPlate* plate) { return plate->colorSprite->size().x; }
    static float Degrees(const CatchPlate* plate) { return plate->transform()->eulerAngles().z; }

    const rt::Vector2 start{-2, -3};
    ScriptedFingers fingers;
    CatchPlateManager* manager = nullptr;
    int pulses = 0;
};

TEST_F(CatchPlateManagerTest, AFingerStartsAPlateOnceItHasMovedTheThreshold) {
    EXPECT_NEAR(manager->threshold, 108, 0.01f) << "one world unit's worth of pixels";
    const rt::Vector2 down{300, 500};
    fingers.Press(0, down);
    Frame();
    fingers.Move(0, down + rt::Vector2{100, 0});
    Frame();
    EXPECT_EQ(manager->catchPlate.get(), nullptr) << "100 pixels start nothing";
    fingers.Move(0, down + rt::Vector2{110, 0});
    Frame();
    ASSERT_NE(manager->catchPlate.get(), nullptr) << "110 pixels start a plate in that frame";
    EXPECT_EQ(manager->catchPlateAction, &CatchPlateManager::UpdateUseTouch);
}

TEST_F(CatchPlateManagerTest, LengthBeyondTheLongestGrantedCostsTwentyAUnitUpToTheEnergyLeft) {
    CatchPlate* plate = StartPlate(1.2f);
    ASSERT_NE(plate, nullptr);
    EXPECT_NEAR(Length(plate), 1.2f, 1e-3f) << "the first length is free";
    EXPECT_EQ(BattleSession::curEnergy(), 300);

    struct Step {
        const char* what;
        float energyBefore;  // < 0: as it is
        float length, degrees;
        float shownLength, energyAfter;
        int pulsesAfter;
    };
    const Step steps[] = {
        {"30 energy grant 1.5 of the 1.8 asked", 30, 3.0f, 0, 2.7f, 0, 1},
        {"no energy: the plate keeps its length and turns", -1, 3.5f, 30, 2.7f, 0, 2},
        {"shorter: nothing refunded", -1, 2.0f, 30, 2.0f, 0, 2},
        {"back out to the longest granted: free", 50, 2.7f, 30, 2.7f, 50, 2},
        {"beyond it again: charged", -1, 3.2f, 30, 3.2f, 40, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.energyBefore >= 0) BattleSession::setCurEnergy(step.energyBefore);
        fingers.Move(0, At(step.length, step.degrees));
        Frame();
        EXPECT_NEAR(Length(plate), step.shownLength, 2e-3f);
        EXPECT_NEAR(plate->boxCollider->size().x, step.shownLength, 2e-3f);
        EXPECT_NEAR(plate->boxCollider->offset().x, step.shownLength / 2, 1e-3f);
        EXPECT_NEAR(BattleSession::curEnergy(), step.energyAfter, 0.05f);
        EXPECT_EQ(pulses, step.pulsesAfter);
        EXPECT_NEAR(Degrees(plate), step.degrees, 0.05f);
    }
}

TEST_F(CatchPlateManagerTest, AFingerOnItsTouchDownPointKeepsTheLastDirection) {
    CatchPlate* plate = StartPlate(0);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(Degrees(plate), 0) << "a new plate points right";
    EXPECT_EQ(Length(plate), 0);
    EXPECT_EQ(manager->recordMagnitude, 0) << "so the next frame is the first again";
    const rt::Vector3 at = plate->transform()->position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));

    fingers.Move(0, At(1.5f, 90));
    Frame();
    EXPECT_NEAR(Degrees(plate), 90, 0.05f);
    EXPECT_NEAR(Length(plate), 1.5f, 1e-3f);
    EXPECT_EQ(BattleSession::curEnergy(), 300) << "the first non-zero length is free";
    fingers.Move(0, At(0));
    Frame();
    EXPECT_NEAR(Degrees(plate), 90, 0.05f);
    EXPECT_EQ(Length(plate), 0);
    const rt::Quaternion turn = plate->transform()->rotation();
    EXPECT_TRUE(std::isfinite(turn.x) && std::isfinite(turn.y) && std::isfinite(turn.z) &&
                std::isfinite(turn.w));
}

TEST_F(CatchPlateManagerTest, LiftingReleasesThePlateWhichStaysTwoSecondsAndFades) {
    CatchPlate* plate = StartPlate(2);
    ASSERT_NE(plate, nullptr);
    const rt::Color light = plate->lightSprite->color();
    fingers.Lift(0);
    Frame();
    EXPECT_EQ(manager->catchPlate.get(), nullptr);
    EXPECT_EQ(manager->getTouchAction, &CatchPlateManager::UpdateGetTouch);
    EXPECT_EQ(plate->updateAction, &CatchPlate::UpdateStill);

    // The game clock stopped: the plate waits.
    rt::Time::setTimeScale(0);
    Frames(180);
    EXPECT_FALSE(plate->closing);
    rt::Time::setTimeScale(1);
    Frames(118);
    EXPECT_FALSE(plate->closing);
    Frames(3);
    EXPECT_TRUE(plate->closing);
    EXPECT_FALSE(plate->boxCollider->enabled());
    Frames(16);
    EXPECT_FALSE(plate->gameObject()->activeInHierarchy()) << "back in the pool 2.25 s after release";
    EXPECT_FALSE(plate->closing);
    EXPECT_TRUE(plate->boxCollider->enabled());
    EXPECT_EQ(plate->lightSprite->color(), light) << "each sprite gets its own tint back";
    EXPECT_EQ(plate->colorSprite->color().a, 1);
}

TEST_F(CatchPlateManagerTest, TheFirstFingerInTheTableDrawsAndTheOtherIsForgotten) {
    fingers.Press(5, At(0));
    fingers.Press(2, ScreenOf({2, 2}));
    Frame();
    fingers.Move(5, At(1.5f));
    fingers.Move(2, ScreenOf({3.5f, 2}));
    Frame();
    ASSERT_NE(manager->catchPlate.get(), nullptr);
    EXPECT_EQ(manager->useId, 5);
    fingers.Lift(5);
    Frame();
    EXPECT_TRUE(manager->fingerIds.empty());
    fingers.Move(2, ScreenOf({5, 2}));
    Frames(2);
    EXPECT_EQ(manager->catchPlate.get(), nullptr) << "a finger still down from before draws nothing";
}

TEST_F(CatchPlateManagerTest, ADragThatBeginsOnTheInterfaceDrawsNoPlate) {
    auto* button = rt::GameObject::Create("Button", MainCanvas::GetMiddle(), true);
    button->rectTransform()->setSizeDelta({300, 300});
    button->AddComponent<rt::Image>();
    button->AddComponent<rt::Button>();
    fingers.Press(0, {540, 960});  // the screen's centre, on the button
    Frame();
    fingers.Move(0, {900, 960});
    Frames(3);
    EXPECT_EQ(manager->catchPlate.get(), nullptr);
    EXPECT_TRUE(manager->fingerIds.empty());
}

TEST_F(CatchPlateManagerTest, FinishingWithoutAPlateAndClosingMidDrawAreHarmless) {
    manager->FinishUseTouch();
    EXPECT_EQ(manager->getTouchAction, &CatchPlateManager::UpdateGetTouch);
    CatchPlate* plate = StartPlate(2);
    ASSERT_NE(plate, nullptr);
    manager->Close();
    EXPECT_TRUE(plate->closing);
    Frames(20);
    EXPECT_FALSE(plate->gameObject()->activeInHierarchy());
    EXPECT_EQ(CatchPlateManager::GetInstance(), nullptr);
}

}  // namespace
