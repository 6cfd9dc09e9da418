#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "runtime/platform/image/sdl/SpriteSurfaces.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/RedrawGate.h"

namespace {

// Two quads, the second in front of the first, and a third on a layer the camera leaves out.
rt::DrawList Scene(const std::function<void(rt::DrawItem& back, rt::DrawItem& front, rt::DrawItem& hidden)>&
                       change = nullptr) {
    rt::DrawItem back, front, hidden;
    back.rect = {-1, -1, 2, 2};
    back.color = rt::Color(1, 0, 0);
    front.rect = {0, 0, 1, 1};
    front.sortingOrder = 1;
    hidden.layer = 5;
    if (change) change(back, front, hidden);
    rt::DrawList list;
    list.Add(back);
    list.Add(front);
    list.Add(hidden);
    list.Sort(~(1u << 5));
    return list;
}

TEST(RedrawGateTest, AStillPictureIsDrawnOnceAndAgainOnlyAfterASecondOrWhenInvalidated) {
    rt::RedrawGate gate;
    const rt::CameraView view;
    EXPECT_TRUE(gate.ShouldDraw(Scene(), view, 0)) << "the first frame";
    EXPECT_FALSE(gate.ShouldDraw(Scene(), view, 0.016));
    EXPECT_FALSE(gate.ShouldDraw(Scene(), view, 0.99));
    EXPECT_TRUE(gate.ShouldDraw(Scene(), view, 1.0)) << "a still screen once a second";
    EXPECT_FALSE(gate.ShouldDraw(Scene(), view, 1.5));
    gate.Invalidate();
    EXPECT_TRUE(gate.ShouldDraw(Scene(), view, 1.6)) << "an exposed window at once";
    EXPECT_FALSE(gate.ShouldDraw(Scene(), view, 1.7));
}

TEST(RedrawGateTest, AnyChangeOnScreenIsDrawnAndWhatIsCulledIsNot) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    std::shared_ptr<const rt::Sprite> sprite = rt::SpriteSurfaces::FromSurface(pixels, {}, "Pixels");
    ASSERT_TRUE(sprite);
    struct Case {
        const char* what;
        std::function<void(rt::DrawItem&, rt::DrawItem&, rt::DrawItem&)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"a quad moved",
         [](auto& back, auto&, auto&) {
             back.localToWorld = back.localToWorld.Translated({0.01f, 0, 0});
         },
         true},
        {"a quad resized", [](auto&, auto& front, auto&) { front.rect.width = 1.5f; }, true},
        {"a tint faded", [](auto& back, auto&, auto&) { back.color.a = 0.5f; }, true},
        {"a picture changed", [&](auto&, auto& front, auto&) { front.sprite = sprite; }, true},
        {"a quad flipped", [](auto&, auto& front, auto&) { front.flipX = true; }, true},
        {"the order swapped", [](auto& back, auto&, auto&) { back.sortingOrder = 2; }, true},
        {"a culled quad moved", [](auto&, auto&, auto& hidden) { hidden.rect.x = 3; }, false},
        {"a quad appeared", [](auto&, auto&, auto& hidden) { hidden.layer = 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::RedrawGate gate;
        ASSERT_TRUE(gate.ShouldDraw(Scene(), {}, 0));
        EXPECT_EQ(gate.ShouldDraw(Scene(c.change), {}, 0.1), c.drawn);
        EXPECT_FALSE(gate.ShouldDraw(Scene(c.change), {}, 0.2)) << "then still again";
    }

    rt::RedrawGate gate;
    rt::CameraView view;
    ASSERT_TRUE(gate.ShouldDraw(Scene(), view, 0));
    view.width = 600;
    EXPECT_TRUE(gate.ShouldDraw(Scene(), view, 0.1)) << "a resized screen";
    view.position.y = 1;
    EXPECT_TRUE(gate.ShouldDraw(Scene(), view, 0.2)) << "a moved camera";
}

}  // namespace
