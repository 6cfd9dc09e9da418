#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/input/BorderRect.h"
#include "game/input/RecycleRect.h"
#include "tests/game/input/InputFixture.h"
#include "tests/game/input/Pointer.h"

namespace {

// The field with real physics: walls, the plate manager and a lollipop falling from above the plate.
class SwipeTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        RecycleRect::Create()->Init();
        BorderRect::Create()->Init();
        manager = CatchPlateManager::Create();
        manager->Init();
        Frames(3);
    }

    // Swipes a plate along y = -3 from x = -1.5 to 1.5 while a lollipop falls onto it from y = 2, and
    // follows the lollipop for three seconds.
    void SwipeUnderAFallingLollipop(const Pointer& pointer) {
        Lollipop* lollipop = MakeLollipop({0.3f, 2});
        pointer.SwipeRight(
            {-1.5f, -3}, [this](rt::Vector2 at) { return ScreenOf(at); }, [this] { Frame(); });
        CatchPlate* plate = manager->catchPlate.get();
        ASSERT_NE(plate, nullptr) << "the swipe draws a plate";
        EXPECT_LT(BattleSession::curEnergy(), 300) << "growing beyond its first length cost energy";

        float lowest = 100, highestAfter = -100;
        bool caught = false;
        for (int frame = 0; frame < 180; ++frame) {
            Frame();
            if (!lollipop->gameObject()->activeInHierarchy()) break;
            const float y = lollipop->transform()->position().y;
            if (!caught && manager->catchPlate.get() == nullptr) {
                caught = true;
                EXPECT_EQ(plate->updateAction, &CatchPlate::UpdateStill) << "the catch freezes the plate";
                // The finger moving on no longer turns it.
                pointer.move(ScreenOf({1.5f, -1}));
            }
            lowest = std::min(lowest, y);
            if (caught) highestAfter = std::max(highestAfter, y);
        }
        ASSERT_TRUE(caught) << "the lollipop hit the plate";
        EXPECT_TRUE(lollipop->gameObject()->activeInHierarchy()) << "it stayed in the field";
        EXPECT_GT(lowest, -3) << "it never passed through the plate";
        EXPECT_GT(highestAfter, lowest + 2.5f) << "it bounced back up";
        EXPECT_LT(highestAfter + kLollipopRadius, camera->orthographicSize) << "and stayed on screen";
        EXPECT_NEAR(plate->transform()->eulerAngles().z, 0, 0.01f);
        EXPECT_EQ(manager->catchPlate.get(), nullptr) << "the finger still down draws no second plate";
        pointer.release(ScreenOf({1.5f, -1}));
        Frame();
        pointer.press(ScreenOf({-1, 4}));
        Frame();
        pointer.move(ScreenOf({1, 4}));
        Frame();
        EXPECT_NE(manager->catchPlate.get(), nullptr) << "lifted and put down again, it does";
    }

    ScriptedFingers fingers;
    CatchPlateManager* manager = nullptr;
};

TEST_F(SwipeTest, AFingerFedThroughTheTouchTableCatchesAFallingLollipop) {
    SwipeUnderAFallingLollipop(Pointer::Finger(fingers));
}

TEST_F(SwipeTest, TheMouseThroughTheRuntimesEventsCatchesAFallingLollipop) {
    SwipeUnderAFallingLollipop(Pointer::Mouse(input()));
}

TEST_F(SwipeTest, BouncesStayOnScreenFromThreeByFourToNineByNineteenAndAHalf) {
    struct Aspect {
        int width, height;
    };
    for (const Aspect& aspect : {Aspect{1080, 1440}, Aspect{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(aspect.width) + " x " + std::to_string(aspect.height));
        rt::Screen::SetSize(aspect.width, aspect.height);
        Frames(4);
        const float top = camera->orthographicSize, bottom = -top;
        // A lollipop leaves a collision at 6 to 8 units a second (its speed clamp). Off a plate drawn
        // in the middle of the field at the top speed, it must stay on screen; off one at the bottom at
        // the lowest speed, it must still climb well clear of the plate.
        struct Launch {
            float from, speed, least, most;
        };
        for (const Launch& launch :
             {Launch{0, 8, 3.5f, top - kLollipopRadius}, Launch{bottom + 1, 6, 2, top - kLollipopRadius}}) {
            Lollipop* lollipop = MakeLollipop({0, launch.from}, {0, launch.speed});
            float highest = launch.from;
            for (int frame = 0; frame < 150; ++frame) {
                Frame();
                highest = std::max(highest, lollipop->transform()->position().y);
            }
            EXPECT_GT(highest - launch.from, launch.least) << "from " << launch.from;
            EXPECT_LT(highest, launch.most) << "from " << launch.from;
            lollipop->Recycle();
        }
    }
}

}  // namespace
