#pragma once
#include <memory>

#include "runtime/core/Color.h"
#include "runtime/core/Component.h"
#include "runtime/core/Vector2.h"
#include "runtime/render/DrawSource.h"

namespace rt {

class Sprite;

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

// Draws a sprite with its transform's world pose: the sprite's pivot on the transform's origin, tinted
// by color. Sliced, it is drawn at a set size in local units with its 9-slice border kept (a catch
// plate's bar, pivot at its left middle, grows along +x).
class SpriteRenderer : public Component, public DrawSource {
public:
    std::shared_ptr<Sprite> sprite;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;

    Color color() const { return _color; }
    void setColor(Color value) { _color = value; }
    // The drawn size in local units: the sprite's own when simple, the set size when sliced.
    Vector2 size() const;
    void setSize(Vector2 value) { _size = value; }

    void CollectDrawItems(DrawList& list) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemoved() override;

private:
    Color _color = Color::white();
    Vector2 _size;
};

}  // namespace rt
