#pragma once
#include <vector>

#include "game/core/MonoRoot.h"

namespace rt {
class BoxCollider2D;
class RectTransform;
class SpriteRenderer;
}  // namespace rt

// Four walls, each 2 world units thick, lying just outside an interface rectangle of the main canvas and
// re-fitted to it whenever the screen changes. The rectangle's pivot must sit on the canvas's centre
// (the world origin): its local corners times the canvas's scale are read as world coordinates.
class CollideRect : public MonoRoot {
public:
    // World units added to the length of the horizontal and of the vertical walls (4 closes the
    // corners). Set on the templates.
    float extraWidth = 0;
    float extraHeight = 0;
    // Left, right, top, bottom, each on its own child object. Set on the templates.
    std::vector<rt::BoxCollider2D*> colliders;
    // Drawn with the size of the matching collider, on a child of the collider's object placed at the
    // collider's offset. Set on the templates.
    std::vector<rt::SpriteRenderer*> sprites;
    // The object's own rectangle, taken when the object is created.
    rt::RectTransform* rectTrans = nullptr;

    // Follows the screen from now on, and fits the walls at once.
    void Init();
    void OnScreenChanged();
    // Stops following the screen and goes back to the pool.
    void Close();

    void Awake() override;

private:
    // Fits the walls to the rectangle; only under the main canvas, whose scale maps canvas units to
    // world units (a parked rectangle would measure with the pool's).
    void Adjust();
};
