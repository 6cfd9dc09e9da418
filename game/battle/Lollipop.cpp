#include "game/battle/Lollipop.h"

#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<Lollipop> kLollipop("Lollipop", [](auto& c) {
    c.Inherit("MonoRoot");
    c.Field("spriteRenderer", &Lollipop::spriteRenderer);
});
}  // namespace

rt::Ref<Lollipop> Lollipop::main;

void Lollipop::Awake() { rigid = GetComponent<rt::Rigidbody2D>(); }
