#pragma once
#include "game/battle/TargetRoot.h"
#include "runtime/core/Ref.h"

namespace rt {
class Transform;
}

// An ice block holding a target. The first lollipop that hits it (a solid collision) sets the item free,
// pushed away from the lollipop; the empty block rolls on. Every lollipop hit rings.
class Ice : public TargetRoot {
public:
    static constexpr const char* kPath = "Object/Target/Ice";

    // Where the item sits inside the block, drawn behind the ice; set on the template.
    rt::Transform* itemAnchor = nullptr;
    // The item has been set free, or there never was one.
    bool ejected = false;
    // The encased target, registered with the battle session as a live target of its own.
    rt::Ref<TargetRoot> item;

    // Taken from the pool under the parent.
    static Ice* Create(rt::Transform* parent);

    // Makes the item, an ordinary target of the kind with no motion of its own. A kind that gives no
    // target leaves the block empty.
    void Init(TargetType itemType);
    // Holding a target of the block's own `type`.
    void Init() override { Init(type); }

    // Also recycles an item still inside; a freed item lives on by itself.
    void Recycle() override;

    void OnCollisionEnter2D(const rt::Collision2D& collision) override;

private:
    // The item is still in the block: not freed, and not recycled by anything else meanwhile.
    TargetRoot* HeldItem() const;
    // The item anchor, or the block itself on a template without one.
    rt::Transform* Anchor() const;
};
