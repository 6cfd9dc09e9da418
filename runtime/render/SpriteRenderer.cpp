/*
 * Turns a sprite and its transform into one draw item each time the render server builds a frame.
 * Enabling registers the component as a source, and disabling or removing it ends that.
 */
#include "runtime/render/SpriteRenderer.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/RenderServer.h"
#include "runtime/render/Sprite.h"
#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {

const ComponentClass<SpriteRenderer> kSpriteRendererClass("SpriteRenderer", [](auto& c) {
    c.Field("sprite", &SpriteRenderer::sprite);
    c.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    c.Field("flipX", &SpriteRenderer::flipX);
    c.Field("flipY", &SpriteRenderer::flipY);
    c.Field("drawMode", &SpriteRenderer::drawMode);
    // Color and size are held in private members, so they bind through their accessors.
    c.Property("color", &SpriteRenderer::color, &SpriteRenderer::setColor);
    c.Property("size", &SpriteRenderer::size, &SpriteRenderer::setSize);
});

}  // namespace

Vector2 SpriteRenderer::size() const {
    if (drawMode == SpriteDrawMode::Sliced) return _size;
    return sprite ? sprite->size() : Vector2::zero();
}

void SpriteRenderer::CollectDrawItems(DrawList& list) {
    if (!sprite) return;
    DrawItem item;
    item.sprite = sprite;
    item.localToWorld = transform()->localToWorldMatrix();
    Vector2 drawn = size();
    Vector2 pivot = sprite->pivot();
    // Places the pivot on the local origin: a 2 x 1 sprite with pivot (0.5, 0.5) gets the rect
    // (-1, -0.5, 2, 1).
    item.rect = {-pivot.x * drawn.x, -pivot.y * drawn.y, drawn.x, drawn.y};
    item.color = _color;
    item.sliced = drawMode == SpriteDrawMode::Sliced;
    // At 108 pixels per unit, a 27-pixel border is 0.25 local units thick.
    item.borderScale = 1 / sprite->pixelsPerUnit();
    item.flipX = flipX;
    item.flipY = flipY;
    item.sortingOrder = sortingOrder;
    item.depth = item.localToWorld.translation().z;
    item.sequence = GetInstanceID();
    item.layer = gameObject()->layer();
    list.Add(std::move(item));
}

void SpriteRenderer::OnEnable() { Engine::Current().GetSubsystem<RenderServer>().AddSource(this); }

void SpriteRenderer::OnDisable() {
    if (auto* server = Engine::Current().FindSubsystem<RenderServer>()) server->RemoveSource(this);
}

// RemoveSource ignores a source that is not registered, so this may follow an earlier OnDisable.
void SpriteRenderer::OnRemoved() { OnDisable(); }

}  // namespace rt
