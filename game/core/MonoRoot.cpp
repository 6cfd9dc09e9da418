#include "game/core/MonoRoot.h"

#include "game/core/GameObjectPool.h"
#include "runtime/resources/ComponentClass.h"

namespace {
// Animation events end a panel's closing clip with "Recycle".
const rt::ComponentClass<MonoRoot> kMonoRoot("MonoRoot",
                                             [](auto& c) { c.Operation("Recycle", &MonoRoot::Recycle); });
}  // namespace

void MonoRoot::Recycle() {
    onRecycle.Invoke(this);
    onRecycle.RemoveAllListeners();
    GameObjectPool::Recycle(this);
}
