/*
 * Tests the border and recycle walls around the play field, first as plain geometry and then with
 * bodies moving against them. The geometry tests turn each wall collider into a world-space box
 * and compare it with fixed numbers or with the edges seen by the camera. The moving tests open
 * the field, place lollipops, a star or a plate, and step frames until the walls have acted. Walls
 * are indexed left, right, top, bottom throughout, and both kinds need Init after Create before
 * their boxes mean anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/input/BorderRect.h"
#include "game/input/RecycleRect.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/game/input/InputFixture.h"

namespace {

struct Box {
    float xMin, xMax, yMin, yMax;
};

// The wall's box in world units (the walls' objects have a world scale of 1).
Box WorldBox(const rt::BoxCollider2D* wall) {
    // The collider's offset is added to the object's position, and half the size is taken to each
    // side. A wall centred at x = -6 with a width of 2 therefore spans -7 to -5.
    const rt::Vector3 at = wall->transform()->position();
    const rt::Vector2 centre{at.x + wall->offset().x, at.y + wall->offset().y};
    const rt::Vector2 half{wall->size().x / 2, wall->size().y / 2};
    return {centre.x - half.x, centre.x + half.x, centre.y - half.y, centre.y + half.y};
}

void ExpectBox(const rt::BoxCollider2D* wall, Box expected) {
    const Box box = WorldBox(wall);
    EXPECT_NEAR(box.xMin, expected.xMin, 1e-3f);
    EXPECT_NEAR(box.xMax, expected.xMax, 1e-3f);
    EXPECT_NEAR(box.yMin, expected.yMin, 1e-3f);
    EXPECT_NEAR(box.yMax, expected.yMax, 1e-3f);
}

// A pooled helper that is not the target itself, like a target's roll, whose Recycle only stops it.
class Roll : public MonoRoot {
public:
    // Only sets a flag and leaves the object active, so a test can tell whether the roll or the
    // target was recycled.
    void Recycle() override { stopped = true; }
    bool stopped = false;
};

class PlayFieldTest : public InputFixture {
protected:
    // The field's edges in world units.
    float Left() const { return camera->ScreenToWorldPoint({0, 0, 0}).x; }
    // Mirrors the left edge, which holds only while the camera is centred on x = 0. At 540 x 960
    // the half-width is 8.889 * 540 / 960, about 5 units.
    float Right() const { return -Left(); }
    float Top() const { return camera->orthographicSize; }
    float Bottom() const { return -Top(); }

    // Creates and initialises both sets of walls, then lets three frames pass before a test relies
    // on them. Tests that must change a rectangle before Init create their walls themselves.
    void OpenField() {
        recycle = RecycleRect::Create();
        ASSERT_NE(recycle, nullptr);
        recycle->Init();
        border = BorderRect::Create();
        ASSERT_NE(border, nullptr);
        border->Init();
        Frames(3);
    }

    RecycleRect* recycle = nullptr;
    BorderRect* border = nullptr;
};

TEST_F(PlayFieldTest, TheWallsOfATenByEighteenRectangleLieOutsideIt) {
    struct Case {
        float extraWidth, extraHeight;
        Box left, right, top, bottom;
    };
    // The rectangle's half-size is 5 x 9 and the walls are 2 thick, growing outwards. An
    // extraHeight of 4 adds 2 to each end of the side walls, from 9 to 11; an extraWidth of 4 does
    // the same for the top and bottom walls, from 5 to 7. The inner faces stay at 5 and 9 in each
    // case.
    const Case cases[] = {
        {0, 0, {-7, -5, -9, 9}, {5, 7, -9, 9}, {-5, 5, 9, 11}, {-5, 5, -11, -9}},
        {0, 4, {-7, -5, -11, 11}, {5, 7, -11, 11}, {-5, 5, 9, 11}, {-5, 5, -11, -9}},
        {4, 4, {-7, -5, -11, 11}, {5, 7, -11, 11}, {-7, 7, 9, 11}, {-7, 7, -11, -9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("extraWidth " + std::to_string(c.extraWidth) + ", extraHeight " +
                     std::to_string(c.extraHeight));
        border = BorderRect::Create();
        ASSERT_NE(border, nullptr);
        // 1080 x 1944 canvas units are 10 x 18 world units on this canvas (108 a unit), about the origin.
        rt::RectTransform* rect = border->rectTrans;
        // With both anchors and the pivot at the centre, the size delta is the rectangle's full
        // size, spread evenly about the origin.
        rect->setAnchorMin({0.5f, 0.5f});
        rect->setAnchorMax({0.5f, 0.5f});
        rect->setPivot({0.5f, 0.5f});
        rect->setSizeDelta({1080, 1944});
        // The extras must be set before Init. No frame runs between Init and the checks, so Init
        // itself has to place the walls.
        border->extraWidth = c.extraWidth;
        border->extraHeight = c.extraHeight;
        border->Init();
        ExpectBox(border->colliders[0], c.left);
        ExpectBox(border->colliders[1], c.right);
        ExpectBox(border->colliders[2], c.top);
        ExpectBox(border->colliders[3], c.bottom);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(border->sprites[i]->size(), border->colliders[i]->size());
        EXPECT_EQ(border->colliders[0]->transform()->parent(), border->transform());
        // Closes this border before the next case creates another.
        border->Close();
    }
}

TEST_F(PlayFieldTest, AtEveryAspectTheBorderFramesTheScreenAndTheRecycleWallsLieBeyondIt) {
    OpenField();
    struct Aspect {
        int width, height;
    };
    for (const Aspect& aspect :
         {Aspect{1080, 1440}, Aspect{1080, 1920}, Aspect{1080, 2340}, Aspect{540, 1170}}) {
        SCOPED_TRACE(std::to_string(aspect.width) + " x " + std::to_string(aspect.height));
        // Only the screen changes; the walls are the ones opened above. The edges are read from
        // the camera after the frames have passed, so the expected values follow the new aspect.
        rt::Screen::SetSize(aspect.width, aspect.height);
        Frames(4);  // the screen adapter announces the change; the walls follow two frames later
        const Box left = WorldBox(border->colliders[0]), right = WorldBox(border->colliders[1]);
        const Box top = WorldBox(border->colliders[2]), bottom = WorldBox(border->colliders[3]);
        EXPECT_NEAR(left.xMax, Left(), 1e-3f);
        EXPECT_NEAR(right.xMin, Right(), 1e-3f);
        EXPECT_NEAR(top.yMin, Top(), 1e-3f);
        EXPECT_NEAR(left.yMax, top.yMax, 1e-3f) << "the side walls close the corners";
        EXPECT_NEAR(top.xMin, left.xMin, 1e-3f) << "and so do the top and bottom walls";

        const Box recycleRight = WorldBox(recycle->colliders[1]),
                  recycleLeft = WorldBox(recycle->colliders[0]);
        const Box recycleTop = WorldBox(recycle->colliders[2]),
                  recycleBottom = WorldBox(recycle->colliders[3]);
        EXPECT_GT(recycleRight.xMin, Right() + 2.4f) << "room for a spawn line and a target beyond it";
        EXPECT_LT(recycleLeft.xMax, Left() - 2.4f);
        EXPECT_GT(recycleTop.yMin, Top());
        // A lollipop (radius 0.5) touching the recycle floor is off screen, and it gets there before the
        // border's floor.
        EXPECT_LT(recycleBottom.yMax + 2 * kLollipopRadius, Bottom());
        // The gap exceeds a lollipop's diameter of 1, so a falling one meets the recycle floor
        // well before it could rest on the border's.
        EXPECT_GT(recycleBottom.yMax, bottom.yMax + 1);
    }
}

TEST_F(PlayFieldTest, RecycleWallsTakeAFallenLollipopAndATargetThatCrossedTheField) {
    OpenField();
    Lollipop* lollipop = MakeLollipop({0, 0});
    // Roll is added ahead of Star. A recycle that took the first MonoRoot on the object would only
    // set the roll's flag and leave the star active.
    Star* star = MakeStar<Roll>({Right() + 1, 2});
    // Confirms that both are registered, so the empty lists at the end prove removal.
    ASSERT_EQ(BattleSession::lollipops.size(), 1u);
    ASSERT_EQ(BattleSession::targets.size(), 1u);
    // The limit of 600 frames, ten seconds, ends the loop even if a wall fails to act; the checks
    // after it then report the failure. The star needs about 145 steps of 0.1 to go from x = 6 to
    // the bound at -8.5.
    int frames = 0;
    for (; frames < 600 &&
           (lollipop->gameObject()->activeInHierarchy() || star->gameObject()->activeInHierarchy());
         ++frames) {
        // The target drifts left through the border, as its roll moves it.
        star->transform()->setPosition(star->transform()->position() + rt::Vector3{-0.1f, 0, 0});
        // The loop keeps shifting the star after it is recycled while the lollipop is still
        // active, so the bound applies only to an active star.
        if (star->gameObject()->activeInHierarchy()) {
            EXPECT_GT(star->transform()->position().x, Left() - 3.5f) << "recycled at the left wall";
        }
        if (lollipop->gameObject()->activeInHierarchy()) {
            EXPECT_GT(lollipop->transform()->position().y, Bottom() - 3.5f) << "recycled at the floor";
        }
        Frame();
    }
    EXPECT_FALSE(lollipop->gameObject()->activeInHierarchy());
    EXPECT_FALSE(star->gameObject()->activeInHierarchy()) << "the target itself, not its roll, is recycled";
    EXPECT_FALSE(star->GetComponent<Roll>()->stopped);
    EXPECT_LT(star->transform()->position().x, Left() - 1) << "not at the border";
    EXPECT_LT(lollipop->transform()->position().y, Bottom() - kLollipopRadius) << "off screen first";
    EXPECT_TRUE(BattleSession::lollipops.empty());
    EXPECT_TRUE(BattleSession::targets.empty());
}

TEST_F(PlayFieldTest, TheBorderStopsLollipopsOnlyAndPlatesAreNeverRecycled) {
    OpenField();
    // The lollipop's edge starts 1 unit from the left wall and moves at 6 units a second, so it
    // hits after about 10 of the 40 frames. Gravity acts only on y, so a positive x velocity can
    // come only from the bounce.
    Lollipop* lollipop = MakeLollipop({Left() + 1.5f, 0}, {-6, 6});
    // A plate lying across the recycle floor, as a swipe at the screen's bottom edge could lay one.
    CatchPlate* plate = CatchPlate::Create();
    ASSERT_NE(plate, nullptr);
    plate->SetPosition({-1, Bottom() - 2.5f});
    plate->SetDirection({0, 1});
    plate->SetWidth(3);
    plate->Init();
    Frames(40);
    EXPECT_GT(lollipop->rigid->velocity().x, 0) << "bounced off the left wall";
    EXPECT_GT(lollipop->transform()->position().x, Left());
    EXPECT_TRUE(plate->gameObject()->activeInHierarchy());
    // Being active is not enough: the plate must not have started to close either.
    EXPECT_FALSE(plate->closing);
}

}  // namespace
