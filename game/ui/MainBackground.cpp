#include "game/ui/MainBackground.h"

#include "runtime/core/GameObject.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<MainBackground> kMainBackground("MainBackground",
                                                         [](auto& c) { c.Inherit("MonoUI"); });
}  // namespace

void MainBackground::Awake() { instance = this; }

void MainBackground::SetShown(bool shown) {
    if (MainBackground* background = GetInstance()) background->gameObject()->SetActive(shown);
}
